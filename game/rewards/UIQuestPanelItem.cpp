/*
 * Runs one quest card, from its template to the click on its button. BuildTemplate lays out the
 * object slots, button and effect and stores handles to them in the card. Awake hooks the button,
 * Initialize binds a quest and its name, and UpdateState then repaints the card from a ready flag
 * and found list worked out by the caller. The last ready flag stays in _previousState, which
 * decides both when the completion effect plays and where a click leads. Completing a side quest
 * is handed on to GameDataController. The quest is held by raw pointer, so its row has to stay
 * alive as long as the card uses it.
 */
#include "game/rewards/UIQuestPanelItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/BaseQuestItem.h"
#include "game/config/GameConfigModel.h"
#include "game/config/QuestItemModel.h"
#include "game/config/SideQuestModel.h"
#include "game/core/ApplicationController.h"
#include "game/core/ELocalizationItem.h"
#include "game/core/LocalizationManager.h"
#include "game/field/GameDataController.h"
#include "game/rewards/UIQuestScreen.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/SpriteDataConfigs.h"

namespace game {

namespace {

// Layout of the card templates, in 1080x1920 reference units.
constexpr float kCardHeight = 250;
constexpr float kCardBaseWidth = 110;
constexpr float kObjectStep = 124;
constexpr engine::Vector2 kObjectBackSize{112, 112};
constexpr engine::Vector2 kObjectIconSize{92, 92};
constexpr engine::Vector2 kMarkSize{42, 42};
constexpr float kObjectsY = 10;
constexpr float kNameHeight = 44;
constexpr int kNameTextSize = 28;
constexpr float kButtonHeight = 58;
constexpr float kButtonInset = 14;
constexpr int kButtonTextSize = 28;
constexpr int kDevTextSize = 18;
constexpr engine::Color kButtonTextColor{1, 1, 1, 1};
constexpr engine::Color kDevTextColor{0.5f, 0.1f, 0.6f, 1};

// The static_cast has no runtime check, so the QuestType test is what makes it valid. A null quest
// or another type gives null, which callers use to choose a branch.
const QuestItemModel* AsLocationQuest(const BaseQuestItem* quest) {
    return quest && quest->QuestType() == EQuestType::Location ? static_cast<const QuestItemModel*>(quest) : nullptr;
}

const SideQuestModel* AsSideQuest(const BaseQuestItem* quest) {
    return quest && quest->QuestType() == EQuestType::Side ? static_cast<const SideQuestModel*>(quest) : nullptr;
}

// The icon of an object row's icon path.
std::string ObjectSprite(const std::string& iconPath) {
    // Without a SpriteDataConfigs instance the icon path itself serves as the sprite name.
    auto* sprites = SpriteDataConfigs::Instance();
    return sprites ? sprites->GetObjectSprite(iconPath) : iconPath;
}

// Skips empty handles and objects already in the wanted state, so UpdateState can call it on each
// refresh without redundant SetActive calls.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

EUpgradeState UIQuestPanelItem::State() const {
    const auto* location = AsLocationQuest(_baseQuestItemModel);
    return location ? static_cast<EUpgradeState>(location->UpgradeObjectLvl) : EUpgradeState::Empty;
}

EUpgradeItem UIQuestPanelItem::UpgradeItem() const {
    const auto* location = AsLocationQuest(_baseQuestItemModel);
    return location ? static_cast<EUpgradeItem>(location->UpgradeObjectId) : EUpgradeItem::None;
}

// Rebinds the card without touching object icons, marks or button, so UpdateState has to follow
// before the card shows the new quest.
void UIQuestPanelItem::Initialize(const BaseQuestItem* quest) {
    _baseQuestItemModel = quest;
    _nameTerm.clear();
    // The term is put together from the row's ids: LocationId 2 with UpgradeObjectId 5 gives
    // "Locations/Location_Upgrade_2_5". A side quest brings its own key, and for a null quest the
    // term stays empty.
    if (const auto* location = AsLocationQuest(quest))
        _nameTerm = fmt::format("Locations/Location_Upgrade_{0}_{1}", location->LocationId, location->UpgradeObjectId);
    else if (const auto* side = AsSideQuest(quest))
        _nameTerm = side->LocKey;
    if (auto* label = _upgradeObjectNameLocalization.get())
        label->text = _nameTerm.empty() ? std::string() : LocalizationManager::GetLocalization(_nameTerm);
    // Forgets the previous quest's readiness, so a new quest that is ready at its first
    // UpdateState still plays the effect.
    _previousState = false;
    const bool dev = ApplicationController::DevUser();
    if (auto* devText = _devQuestIdText.get()) {
        devText->gameObject()->SetActive(dev);
        if (dev) devText->text = quest ? quest->Id : std::string();
    }
}

// found runs parallel to quest->Objects, and indexes past its end count as not found. Objects
// beyond the card's slots are skipped, while slots beyond the quest's objects keep their old look,
// so the template should have as many slots as the quest has objects.
void UIQuestPanelItem::UpdateState(bool ready, const std::vector<bool>& found) {
    const BaseQuestItem* quest = _baseQuestItemModel;
    if (!quest) {
        engine::Log::Warning("UIQuestPanelItem -> UpdateState -> no quest");
        return;
    }
    const bool isLocation = quest->QuestType() == EQuestType::Location;
    const GameConfigModel* config = GameDataController::GameConfigModel();
    // Binds a reference to one of four member strings, all lvalues of the same type, so nothing is
    // copied and the name stays valid for the loop.
    const std::string& backSprite = isLocation ? (ready ? _locCompleteSprite : _locDefaultSprite)
                                               : (ready ? _sideCompleteSprite : _sideDefaultSprite);
    for (size_t i = 0; i < quest->Objects.size(); ++i) {
        const std::string& id = quest->Objects[i];
        if (i < _objectsImages.size())
            if (auto* icon = _objectsImages[i].get()) {
                // A missing config and an unknown id both end as a null row, which logs a warning
                // and clears the icon instead of leaving the last one in place.
                const ObjectItemModel* row = config ? config->ObjectsConfig().GetObjectItemById(id) : nullptr;
                if (!row) engine::Log::Warning("UIQuestPanelItem -> UpdateState -> no object row '{0}'", id);
                icon->sprite = row ? ObjectSprite(row->IconPath()) : std::string();
            }
        if (i < _marksSceneObjects.size()) SetShown(_marksSceneObjects[i], i < found.size() && found[i]);
        if (i < _objectsBacks.size())
            if (auto* back = _objectsBacks[i].get()) {
                back->sprite = backSprite;
                // Comes after the sprite assignment because the size is taken from the sprite now
                // set.
                back->SetNativeSize();
            }
    }
    SetShown(_activeItems, ready);
    SetShown(_inactiveItems, !ready);
    // Fires only on the change from not ready to ready: the calls false, true, true, false, true
    // play it twice. It must run before _previousState is overwritten at the end.
    if (ready && !_previousState) PlayCompleteAnim();
    // The enum constant's name doubles as the localization key. It is stored even when the card
    // has no button label.
    _buttonTerm = engine::EnumToString(ready ? ELocalizationItem::GAME_SCREEN_BUTTON_Complete
                                             : ELocalizationItem::GAME_SCREEN_BUTTON_Details);
    if (auto* label = _buttonLoc.get()) label->text = LocalizationManager::GetLocalization(_buttonTerm);
    if (auto* back = _backImage.get()) back->sprite = ready ? _canCompleteBackSprite : _commonBackSprite;
    if (auto* name = _upgradeObjectNameText.get()) name->color = ready ? _greenObjectNameColor : _commonObjectNameColor;
    _previousState = ready;
}

// The play counter goes up even when the card has no emitter, so it counts requests rather than
// visible effects.
void UIQuestPanelItem::PlayCompleteAnim() {
    ++_completeAnimPlays;
    auto* anim = _completeAnim.get();
    if (!anim) return;
    // The effect object is inactive between plays, so it is switched on before Play.
    anim->gameObject()->SetActive(true);
    anim->Play();
    // Drops the timer of an earlier play. If the effect restarted 1.0 s after the first play, the
    // old 1.2 s timer would otherwise cut the new one off after 0.2 s.
    if (_completeAnimRoutine.IsRunning()) StopCoroutine(_completeAnimRoutine);
    engine::Ref<engine::ParticleEmitter> ref(anim);
    const float time = _completeAnimTime;
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine frame, while captures would die with the temporary lambda at the end of
    // this statement. The handle is checked again after the wait, as the emitter may be gone by
    // then.
    _completeAnimRoutine = StartCoroutine([](engine::Ref<engine::ParticleEmitter> effect, float seconds) -> engine::Routine {
        co_await engine::WaitForSeconds(seconds);
        if (auto* e = effect.get()) {
            e->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
            e->gameObject()->SetActive(false);
        }
    }(ref, time));
}

// Readiness is whatever the last UpdateState was given; it is not worked out again here. A ready
// location quest goes to its slot in the location view, and every other case opens the popup.
void UIQuestPanelItem::OnQuestButtonClicked() {
    const BaseQuestItem* quest = _baseQuestItemModel;
    if (!quest) return;
    if (_previousState && quest->QuestType() == EQuestType::Location) {
        if (auto* screens = GameScreenManager::Instance())
            screens->SwitchByQuest(static_cast<int>(UpgradeItem()));
        else
            engine::Log::Warning("UIQuestPanelItem -> OnQuestButtonClicked -> no game screen for '{0}'", quest->Id);
        // Returns even when no game screen was found, so a ready location quest never falls
        // through to the popup.
        return;
    }
    auto* screen = UIQuestScreen::Instance();
    if (!screen) {
        engine::Log::Error("UIQuestPanelItem -> OnQuestButtonClicked -> no quest screen for '{0}'", quest->Id);
        return;
    }
    // The quest row outlives the card (it belongs to the mode's bundle), so the popup keeps it.
    screen->Show(quest, [quest] { return CompleteSideQuest(quest); });
}

bool UIQuestPanelItem::TryComplete() { return CompleteSideQuest(_baseQuestItemModel); }

// Static, so that the popup's callback needs only the quest row and still works after the card is
// destroyed. Null and location quests give false before any game state is touched.
bool UIQuestPanelItem::CompleteSideQuest(const BaseQuestItem* quest) {
    if (!quest || quest->QuestType() != EQuestType::Side) return false;
    GameDataController* root = GameDataController::Instance();
    if (!root) {
        engine::Log::Error("UIQuestPanelItem -> TryComplete -> no game data for '{0}'", quest->Id);
        return false;
    }
    return root->TryCompleteSideQuest(quest);
}

void UIQuestPanelItem::Awake() {
    if (auto* button = _questButton.get()) {
        engine::Ref<UIQuestPanelItem> self(this);
        // Listeners are keyed by this card, so removing first keeps a single one if Awake runs
        // again; two would handle each click twice.
        button->onClick.RemoveListener(this);
        button->onClick.AddListener(this, [self] {
            if (auto* card = self.get()) card->OnQuestButtonClicked();
        });
    }
}

// Counts outside 1 to 3 are clamped: 0 builds a one-object card and 5 a three-object card.
UIQuestPanelItem* UIQuestPanelItem::BuildTemplate(engine::GameObject* parent, int objectsCount) {
    const int count = std::clamp(objectsCount, 1, 3);
    // One, two and three objects give widths of 234, 358 and 482.
    const float width = kCardBaseWidth + kObjectStep * static_cast<float>(count);
    auto* rect = ScreenBuild::Box(fmt::format("QuestItem{0}", count), parent, {0, 1}, {0, 0}, {width, kCardHeight});
    engine::GameObject* root = rect->gameObject();
    // Switched off before the card component is added. _questButton is assigned only further down,
    // and an Awake that ran before that would find no button to hook.
    root->SetActive(false);
    auto* layout = root->AddComponent<engine::LayoutElement>();
    layout->set_preferredWidth(width);
    layout->set_preferredHeight(kCardHeight);

    auto* back = ScreenBuild::Stretch("Back", root)->gameObject()->AddComponent<engine::Image>();
    back->sprite = "quest_card_back";

    auto* nameBox = ScreenBuild::Box("Name", root, {0.5f, 1}, {0, -kNameHeight * 0.5f - 8}, {width - 20, kNameHeight});
    auto* name = ScreenBuild::Label(nameBox->gameObject(), "", kNameTextSize, {0.36f, 0.27f, 0.18f, 1});

    auto* card = root->AddComponent<UIQuestPanelItem>();
    card->_backImage = back;
    card->_canCompleteBackSprite = "quest_card_ready_back";
    card->_commonBackSprite = "quest_card_back";
    card->_locDefaultSprite = "quest_obj_back";
    card->_locCompleteSprite = "quest_obj_back_ready";
    card->_sideDefaultSprite = "quest_obj_side_back";
    card->_sideCompleteSprite = "quest_obj_side_back_ready";
    card->_upgradeObjectNameText = name;
    // The same label sits behind both handles: UpdateState colours it through one and Initialize
    // sets its text through the other.
    card->_upgradeObjectNameLocalization = name;

    // Centres the row on the card: three objects sit at -124, 0 and 124, two at -62 and 62, and a
    // single one at 0.
    const float firstX = -kObjectStep * static_cast<float>(count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const engine::Vector2 at{firstX + kObjectStep * static_cast<float>(i), kObjectsY};
        auto* objectBack = ScreenBuild::Picture(fmt::format("ObjectBack{0}", i), root, {0.5f, 0.5f}, at, kObjectBackSize,
                                                card->_locDefaultSprite);
        auto* icon = ScreenBuild::Picture("Icon", objectBack->gameObject(), {0.5f, 0.5f}, {0, 0}, kObjectIconSize, "");
        auto* mark = ScreenBuild::Picture("FoundMark", objectBack->gameObject(), {1, 1}, {-8, -8}, kMarkSize,
                                          "quest_found_mark");
        mark->gameObject()->SetActive(false);
        // The three lists grow together, so index i means the same slot in each and matches
        // quest->Objects[i] in UpdateState.
        card->_objectsBacks.emplace_back(objectBack);
        card->_objectsImages.emplace_back(icon);
        card->_marksSceneObjects.emplace_back(mark->gameObject());
    }

    auto* buttonRect = ScreenBuild::Box("QuestButton", root, {0.5f, 0}, {0, kButtonInset + kButtonHeight * 0.5f},
                                        {width - 2 * kButtonInset, kButtonHeight});
    auto* hit = buttonRect->gameObject()->AddComponent<engine::Image>();
    // Fully transparent: this image is there to give the button a surface to hit, while the two
    // face pictures below turn raycastTarget off.
    hit->color = {1, 1, 1, 0};
    auto* button = buttonRect->gameObject()->AddComponent<engine::Button>();
    auto* inactive = ScreenBuild::Stretch("Inactive", buttonRect->gameObject());
    inactive->gameObject()->AddComponent<engine::Image>()->sprite = "quest_button_details";
    inactive->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    auto* active = ScreenBuild::Stretch("Active", buttonRect->gameObject());
    active->gameObject()->AddComponent<engine::Image>()->sprite = "quest_button_complete";
    active->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    // Starts on the details face, in line with _previousState being false on a new card.
    active->gameObject()->SetActive(false);
    auto* buttonLabel = ScreenBuild::Label(buttonRect->gameObject(), "", kButtonTextSize, kButtonTextColor);
    card->_questButton = button;
    card->_activeItems = active->gameObject();
    card->_inactiveItems = inactive->gameObject();
    card->_buttonLoc = buttonLabel;

    auto* devBox = ScreenBuild::Box("DevQuestId", root, {0, 1}, {60, -kNameHeight - 12}, {120, 24});
    auto* devText = ScreenBuild::Label(devBox->gameObject(), "", kDevTextSize, kDevTextColor, false);
    devBox->gameObject()->SetActive(false);
    card->_devQuestIdText = devText;

    auto* effectRect = ScreenBuild::Box("CompleteAnim", root, {0.5f, 0.5f}, {0, 0}, {width, kCardHeight});
    auto* effect = effectRect->gameObject()->AddComponent<engine::ParticleEmitter>();
    effect->playOnAwake = false;
    effect->looping = false;
    effect->duration = 0.6f;
    effect->rateOverTime = 0;
    effect->bursts = {{0, 24}};
    // Sparks from the burst at time 0 are gone after 0.9 s at the latest, before PlayCompleteAnim
    // clears the emitter at 1.2 s. A lifetime above _completeAnimTime would make them vanish in
    // mid-flight.
    effect->startLifetime = {0.5f, 0.9f};
    effect->startSpeed = {180, 320};
    effect->startSize = {14, 26};
    effect->startColor = {1, 0.86f, 0.3f, 1};
    effect->sprite = "quest_spark";
    effectRect->gameObject()->SetActive(false);
    card->_completeAnim = effect;
    return card;
}

}  // namespace game
