#include "game/locations/LocationUpgradeCell.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigModel.h"
#include "game/config/QuestsConfig.h"
#include "game/config/SideQuestModel.h"
#include "game/core/ELocalizationItem.h"
#include "game/core/LocalizationManager.h"
#include "game/field/GameDataController.h"
#include "game/field/QuestDataController.h"
#include "game/locations/LocationDataController.h"

namespace game {

LocationUpgradeCell::LocationUpgradeCell(const LocationUpgradeCell& o)
    : ClonableComponent(o), UpgradeItem(o.UpgradeItem), Id(o.Id), _backDefaultHigh(o._backDefaultHigh) {
    engine::CopyCloneRefs(*this, o);
}

namespace {

void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void LocationUpgradeCell::SetLocationQuestState(const std::string& icon, EUpgradeState state, EUpgradeItem slot) {
    UpgradeItem = slot;
    if (auto* image = _upgradeIcon.get()) {
        image->sprite = icon;
        image->SetNativeSize();
    }
    LocationDataController* locations = GameDataController::LocationDataController();
    const int locationId = locations && locations->CurrentLocationItem() ? locations->CurrentLocationId() : -1;
    const GameConfigModel* config = GameDataController::GameConfigModel();
    const int level = std::clamp(static_cast<int>(state), 0, 3);
    _questItemModel = config ? config->QuestsConfig().GetQuest(locationId, static_cast<int>(slot), level) : nullptr;
    Id = _questItemModel ? _questItemModel->Id : std::string();
    if (!_questItemModel)
        engine::Log::Warning("LocationUpgradeCell -> SetLocationQuestState -> no quest for location '{0}' slot '{1}' "
                             "level '{2}'",
                             locationId, engine::EnumToString(slot), level);

    QuestDataController* quests = GameDataController::QuestDataController();
    const bool available = quests && _questItemModel && quests->IsQuestAvailable(_questItemModel);
    const bool notDone = state != EUpgradeState::Fourth;
    if (auto* button = _buyButton.get()) SetShown(engine::Ref<engine::GameObject>(button->gameObject()), available && notDone);
    SetShown(_unavailableButton, !available && notDone);
    SetShown(_objectsPanel, notDone);
    SetShown(_doneTextPanel, !notDone);
    if (auto* title = _titleText.get())
        title->text = _questItemModel ? LocalizationManager::GetLocalization(fmt::format(
                                            "Locations/Location_Upgrade_{0}_{1}", locationId, static_cast<int>(slot)))
                                      : std::string();
    SetReady(quests && _questItemModel && quests->GetQuestState(_questItemModel->Id));
}

void LocationUpgradeCell::SetSideQuestState(const SideQuestModel* quest, bool increaseBack) {
    _questItemModel = quest;
    Id = quest ? quest->Id : std::string();
    UpgradeItem = EUpgradeItem::None;
    if (auto* image = _upgradeIcon.get()) {
        image->sprite = quest ? quest->IconPath : std::string();
        image->SetNativeSize();
    }
    if (auto* title = _titleText.get())
        title->text = quest ? LocalizationManager::GetLocalization(quest->LocKey) : std::string();
    if (auto* button = _buyButton.get()) SetShown(engine::Ref<engine::GameObject>(button->gameObject()), true);
    SetShown(_unavailableButton, false);
    SetShown(_objectsPanel, true);
    SetShown(_doneTextPanel, false);
    if (auto* back = _backRectTransform.get())
        back->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        increaseBack ? _backDefaultHigh * IncreasedBackFactor : _backDefaultHigh);
    QuestDataController* quests = GameDataController::QuestDataController();
    SetReady(quests && quest && quests->GetQuestState(quest->Id));
}

// Stand-in: the row's refresh on enable changes nothing until the location view; the popup calls it.
void LocationUpgradeCell::UpdateButtonState() {}

engine::Button* LocationUpgradeCell::BuyButton() const { return _buyButton.get(); }

void LocationUpgradeCell::Start() {
    if (auto* button = _buyButton.get()) {
        engine::Ref<LocationUpgradeCell> self(this);
        button->onClick.AddListener(this, [self] {
            if (auto* row = self.get()) row->onBuyButtonClicked(row);
        });
    }
}

void LocationUpgradeCell::SetReady(bool ready) {
    SetShown(_activeButtonImage, ready);
    SetShown(_glowObject, ready);
    SetShown(_inActiveButtonImage, !ready);
    _buttonTerm = engine::EnumToString(ready ? ELocalizationItem::QUESTS_SCREEN_BUTTON_Complete
                                             : ELocalizationItem::QUESTS_SCREEN_BUTTON_TEXT);
    if (auto* label = _locButton.get()) label->text = LocalizationManager::GetLocalization(_buttonTerm);
    _previousCompleteState = ready;
}

}  // namespace game
