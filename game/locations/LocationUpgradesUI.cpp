/*
 * Runs the upgrade list of the current location, with one row per slot, and the purchase that
 * starts from it. Show opens either the list or, for a given slot, the quest screen directly; a
 * resources wrapper first passes the call on to the loaded screen. Confirming on the quest screen
 * leads to TryCompleteQuest, which asks the game root to complete the quest and then closes the
 * list. The rows are filled again before each showing. BuildTemplate creates the rows, the close
 * button and the tutorial finger that the other methods rely on.
 */
#include "game/locations/LocationUpgradesUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigModel.h"
#include "game/config/QuestItemModel.h"
#include "game/config/QuestsConfig.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/ESound.h"
#include "game/core/EVibrationMode.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationUpgradeCell.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/rewards/UIQuestScreen.h"
#include "game/screens/EButtonId.h"
#include "game/screens/EScreenId.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"
#include "game/screens/SpriteDataConfigs.h"
#include "game/screens/UITutorFinger.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{1000, 1500};
constexpr float kPanelHiddenY = -1900;
constexpr float kRowsTop = -200;
constexpr float kRowStep = 250;

LocationItem* CurrentLocation() {
    LocationDataController* locations = GameDataController::LocationDataController();
    return locations ? locations->CurrentLocationItem() : nullptr;
}

const QuestItemModel* QuestFor(const LocationItem* location, EUpgradeItem slot) {
    const GameConfigModel* config = GameDataController::GameConfigModel();
    if (!location || !location->UpgradesItems() || !config) return nullptr;
    // A quest is looked up by the state the slot is leaving, so the range ends at 3. A Fourth slot
    // would therefore yield the quest of state 3, and callers have to test for a finished slot
    // themselves.
    const int state = std::clamp(static_cast<int>(location->UpgradesItems()->GetStateForItem(slot)), 0, 3);
    return config->QuestsConfig().GetQuest(location->LocationIndex(), static_cast<int>(slot), state);
}

bool IsQuestCompleteStep(ETutorialStep step) {
    return step == ETutorialStep::S3_q1_complete || step == ETutorialStep::S4_q2_complete ||
           step == ETutorialStep::S6_q3_complete;
}

}  // namespace

void LocationUpgradesUI::Show(EUpgradeItem slot, bool animated, bool force) {
    if (IsResourcesWrapper()) {
        LocationUpgradesUI* real = Load();
        // The second test stops endless recursion in case loading hands back another wrapper.
        if (real && !real->IsResourcesWrapper()) real->Show(slot, animated, force);
        return;
    }
    if (slot != EUpgradeItem::None) {
        ShowOnlyQuestScreen(slot);
        return;
    }
    IResourcesPopupScreen::Show(animated, force);
}

void LocationUpgradesUI::ShowOnlyQuestScreen(EUpgradeItem slot) {
    LocationItem* location = CurrentLocation();
    const QuestItemModel* quest = QuestFor(location, slot);
    const bool finished = location && location->UpgradesItems() &&
                          location->UpgradesItems()->GetStateForItem(slot) == EUpgradeState::Fourth;
    // With nothing left to buy for this slot, the whole list opens instead. Passing None keeps
    // Show from coming back here.
    if (finished || !quest) {
        Show(EUpgradeItem::None, true, false);
        return;
    }
    auto* screen = UIQuestScreen::Instance();
    if (!screen) return;
    // The quest screen may answer after this screen is gone, so the callback tests the reference
    // and then reports that nothing was completed.
    engine::Ref<LocationUpgradesUI> self(this);
    screen->Show(quest, [self, quest, slot] { return self && self->TryCompleteQuest(quest, slot, false); });
}

void LocationUpgradesUI::SetTitleText(const LocationItem* location) {
    if (auto* title = _upgradeScreenTitle.get())
        title->text = location ? LocalizationManager::GetLocalization(location->NameLocalizationKey(),
                                                                      ELocalizationGroup::Locations)
                               : std::string();
}

void LocationUpgradesUI::UpdateUpgradesProgress(const LocationItem* location) {
    if (!location || !location->UpgradesItems()) return;
    SpriteDataConfigs* sprites = SpriteDataConfigs::Instance();
    for (EUpgradeItem slot : LocationUpgradesItems::GetItemKeys()) {
        auto it = _upgradeCells.find(slot);
        LocationUpgradeCell* row = it == _upgradeCells.end() ? nullptr : it->second.get();
        // A slot without a row is passed over, and the remaining rows are still updated.
        if (!row) continue;
        const std::string icon = sprites ? sprites->GetUpgradeIcon(location->LocationIndex(), static_cast<int>(slot)) : "";
        row->SetLocationQuestState(icon, location->UpgradesItems()->GetStateForItem(slot), slot);
        row->UpdateButtonState();
    }
}

void LocationUpgradesUI::OnCellBuyClicked(LocationUpgradeCell* row) {
    // A tap during the closing animation would otherwise open a quest over a list that is going
    // away.
    if (!row || ScreenState() == EScreenState::CLOSING) return;
    const BaseQuestItem* quest = row->QuestItemModel();
    auto* screen = UIQuestScreen::Instance();
    if (!quest || !screen) return;
    engine::Ref<LocationUpgradesUI> self(this);
    engine::Ref<LocationUpgradeCell> rowRef(row);
    // The row is kept, not its quest, so the quest is read again at the moment of confirmation.
    screen->Show(quest, [self, rowRef] { return self && rowRef && self->TryCompleteQuest(rowRef.get(), false); });
}

bool LocationUpgradesUI::TryCompleteQuest(LocationUpgradeCell* row, bool force) {
    // The slot argument is ignored by the other overload, so Environment here is just a filler and
    // does not restrict the row.
    return row && TryCompleteQuest(row->QuestItemModel(), EUpgradeItem::Environment, force);
}

bool LocationUpgradesUI::TryCompleteQuest(const BaseQuestItem* quest, EUpgradeItem /*slot*/, bool force) {
    GameDataController* root = GameDataController::Instance();
    // Nothing below runs unless the root accepts the quest, so a refusal leaves the screen and the
    // tutorial as they were.
    if (!quest || !root || !root->TryCompleteLocationQuest(quest, force)) return false;
    VibrationManager::Play(EVibrationMode::Light);
    // One copy of the step is used for the check, the finish and the report, so they agree even if
    // finishing it moves the tutorial on.
    const ETutorialStep step = TutorialController::Step();
    if (IsQuestCompleteStep(step)) {
        HideFinger();
        TutorialData::FinishTutorialStep(step);
        // The reported number follows the S3, S4 and S6 in the step names, not the quest's own
        // number: the second quest is sent as 4.
        const int number = step == ETutorialStep::S3_q1_complete ? 3 : step == ETutorialStep::S4_q2_complete ? 4 : 6;
        AnalyticsController::TrackTutorial(number, step, EAnalyticsFlags::AppMetrica);
    }
    // OnCloseClick ignores a screen that is not OPEN, and a purchase through ShowOnlyQuestScreen
    // arrives without the list having been opened. The tweener is therefore shown first.
    if (ScreenState() != EScreenState::OPEN)
        if (auto* tweener = _screenTweener.get()) tweener->Show(false, true, {});
    OnCloseClick();
    return true;
}

void LocationUpgradesUI::TryCompleteNextQuest() {
    LocationItem* location = CurrentLocation();
    if (!location || !location->UpgradesItems()) return;
    for (EUpgradeItem slot : LocationUpgradesItems::GetItemKeys()) {
        if (location->UpgradesItems()->GetStateForItem(slot) == EUpgradeState::Fourth) continue;
        auto it = _upgradeCells.find(slot);
        if (it != _upgradeCells.end() && it->second) TryCompleteQuest(it->second.get(), true);
        // Only the first unfinished slot is tried, even if it has no row or its quest is refused.
        return;
    }
}

void LocationUpgradesUI::UpdateAfterBuy(const LocationItem* /*location*/) {
    // Refreshes the buttons alone; icons and states wait for UpdateUpgradesProgress at the next
    // showing.
    for (auto& [slot, ref] : _upgradeCells)
        if (auto* row = ref.get()) row->UpdateButtonState();
}

void LocationUpgradesUI::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    // A wrapper stops here, leaving the buy buttons to be hooked up by the real screen.
    if (IsResourcesWrapper()) return;
    for (auto& [slot, ref] : _upgradeCells)
        if (auto* row = ref.get()) row->onBuyButtonClicked.Add(this, &LocationUpgradesUI::OnCellBuyClicked);
}

void LocationUpgradesUI::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    ReportShow(EScreenId::LocationUpgrades, "", false, true);
    LocationItem* location = CurrentLocation();
    SetTitleText(location);
    UpdateUpgradesProgress(location);
    // Hidden before the early return below, so a finger from an earlier showing does not stay on
    // screen.
    HideFinger();
    const ETutorialStep step = TutorialController::Step();
    auto* finger = _questCompleteTutorFinger.get();
    if (!finger || !IsQuestCompleteStep(step) || TutorialData::IsDoneTutorialStep(step)) return;
    // The second and third positions look swapped but match BuildTemplate: _quest3PosFinger is row
    // 1 and _quest2PosFinger is row 2. The tutorial thus points at rows 0, 1 and 2 in turn.
    const engine::Vector2 at = step == ETutorialStep::S3_q1_complete   ? _quest1PosFinger
                               : step == ETutorialStep::S4_q2_complete ? _quest3PosFinger
                                                                       : _quest2PosFinger;
    if (auto* rect = finger->ScreenRect()) rect->set_anchoredPosition(at);
    finger->Show(true, EFingerGesture::Click, FingerDelay, true);
}

void LocationUpgradesUI::OnAfterShow() {
    IResourcesPopupScreen::OnAfterShow();
    onShownEvent(true);
}

void LocationUpgradesUI::OnBeforeHide() {
    IResourcesPopupScreen::OnBeforeHide();
    // The sound is tied to the shown flag, so hiding a screen that was not announced as shown
    // stays silent.
    if (_showEvent)
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::popup_disappear);
}

void LocationUpgradesUI::OnAfterHide() {
    // Copied first because the calls below may change the flag, and both decisions must rest on
    // the same value.
    const bool wasShown = _showEvent;
    if (wasShown) ReportHide(EScreenId::LocationUpgrades);
    if (wasShown) onShownEvent(false);
    IResourcesPopupScreen::OnAfterHide();
}

void LocationUpgradesUI::OnCloseClick() {
    // A second tap while the screen is already closing is dropped before it can be reported or
    // heard again.
    if (ScreenState() != EScreenState::OPEN) return;
    AnalyticsController::TrackButtonClick(EScreenId::LocationUpgrades, EButtonId::Close, EAnalyticsFlags::AppMetrica);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_close_click);
    IResourcesPopupScreen::OnCloseClick();
}

void LocationUpgradesUI::HideFinger() {
    if (auto* finger = _questCompleteTutorFinger.get()) finger->HideFinger(true);
}

engine::GameObject* LocationUpgradesUI::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Panel("LocationUpgradesUI", parent, kPanelSize, "quest_popup_panel");
    auto* root = frame.root;
    auto* fade = frame.fade;
    auto* panel = frame.panel;
    engine::GameObject* p = panel->gameObject();
    auto* header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -80}, {1000, 160}, "quest_popup_header");
    auto* title = ScreenBuild::Label(header->gameObject(), "", 60, engine::Color::white());
    auto* close = ScreenBuild::MakeButton("Close", p, {1, 1}, {-65, -80}, {110, 110}, "button_close", "", 10);
    // The component has to exist before the loop, which stores the rows in its map.
    auto* screen = root->AddComponent<LocationUpgradesUI>();
    int index = 0;
    for (EUpgradeItem slot : LocationUpgradesItems::GetItemKeys()) {
        // Rows hang from the panel's top edge, and 125 is half a step, which centres a row in its
        // band. Row 0 lies at -325, row 1 at -575 and row 4 at -1325; the last band ends at -1450,
        // inside the panel's height of 1500.
        const float y = kRowsTop - 125 - kRowStep * static_cast<float>(index++);
        screen->_upgradeCells[slot] = engine::Ref<LocationUpgradeCell>(
            LocationUpgradeCell::BuildRow("Row_" + engine::EnumToString(slot), p, {0.5f, 1}, {0, y}));
    }
    auto* tweener = ScreenTweener::AddPopIn(root, panel, kPanelHiddenY, 0.7f, 1.02f);
    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_closeButtons = {close};
    screen->_upgradeScreenTitle = title;
    // The centre of a button that sits 30 inside the row's right edge.
    const float buttonX = LocationUpgradeCell::RowSize.x * 0.5f - LocationUpgradeCell::RowButtonSize.x * 0.5f - 30;
    // Converts a row's height from the top edge to the panel's centre by adding half the panel
    // height, 750. Row 0 gives 425, row 1 gives 175 and row 2 gives -75. The offsets repeat those
    // of the row loop, so a change there has to be made here too or the finger misses its button.
    auto rowButton = [&](int row) { return engine::Vector2{buttonX, kPanelSize.y * 0.5f + kRowsTop - 125 - kRowStep * row}; };
    screen->_quest1PosFinger = rowButton(0);
    screen->_quest2PosFinger = rowButton(2);
    screen->_quest3PosFinger = rowButton(1);
    screen->_questCompleteTutorFinger = UITutorFinger::Build(p);
    // Switched on last, when rows and fields are in place, because OnStarted walks the rows to
    // hook up their buttons.
    root->SetActive(true);
    return root;
}

}  // namespace game
