/*
 * Runs the quests popup, with one tab for the current location's upgrade rows and one for the
 * active side quests. BuildTemplate creates the objects and fills the fields, OnStarted connects
 * the buttons, and OnBeforeShow refreshes both tabs before the popup appears. A press on a row
 * opens the separate quest screen, whose callback comes back to TryCompleteQuest. Location rows
 * are fixed, one for each slot, while side rows are borrowed from a pool and handed back in
 * OnAfterHide. The tutorial finger is placed here too, and completing the matching location quest
 * finishes its tutorial step.
 */
#include "game/rewards/UIAllQuestsScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "game/config/BaseQuestItem.h"
#include "game/config/GameConfigModel.h"
#include "game/config/QuestItemModel.h"
#include "game/config/QuestsConfig.h"
#include "game/config/SideQuestModel.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/ESound.h"
#include "game/core/GameStateController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/field/GameDataController.h"
#include "game/field/QuestDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationUpgradeCell.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/rewards/UIQuestScreen.h"
#include "game/screens/EButtonId.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/SpriteDataConfigs.h"
#include "game/screens/UIBouncedRedPimp.h"
#include "game/screens/UITutorFinger.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
// Below the top bar, which stays over popups.
constexpr engine::Vector2 kPanelSize{1000, 1560};
constexpr float kPanelHiddenY = -1900;
constexpr engine::Vector2 kHeaderSize{1000, 160};
constexpr int kTitleTextSize = 60;
constexpr engine::Vector2 kCloseSize{110, 110};
constexpr engine::Vector2 kTabSize{440, 110};
constexpr float kTabsY = -230;
constexpr float kTabX = 230;
constexpr int kTabTextSize = 40;
constexpr float kBadgeSize = 64;
// Measured from the panel's top edge. The tabs are centred at -230 and 110 high, so they end at
// -285 and the rows start 5 units below them.
constexpr float kRowsTop = -290;
constexpr engine::Vector2 kRowSize = LocationUpgradeCell::RowSize;
constexpr float kRowStep = 246;
constexpr engine::Vector2 kRowButtonSize = LocationUpgradeCell::RowButtonSize;
// From -290 the list reaches down to -1540, which leaves 20 units of the 1560 high panel.
constexpr float kSideListHeight = 1250;
constexpr int kInfoTextSize = 42;
constexpr engine::Color kTitleColor{1, 1, 1, 1};
constexpr engine::Color kRowTextColor{0.36f, 0.27f, 0.18f, 1};
constexpr engine::Color kInfoColor{0.45f, 0.38f, 0.30f, 1};

// The type tag is checked before the static_cast, so null and quests of other kinds both give
// null.
const QuestItemModel* AsLocationQuest(const BaseQuestItem* quest) {
    return quest && quest->QuestType() == EQuestType::Location ? static_cast<const QuestItemModel*>(quest) : nullptr;
}

// An empty reference is ignored, and an object already in the wanted state gets no further
// SetActive call.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

bool IsQuestCompleteStep(ETutorialStep step) {
    return step == ETutorialStep::S3_q1_complete || step == ETutorialStep::S4_q2_complete ||
           step == ETutorialStep::S6_q3_complete;
}

// Call this only for steps that pass IsQuestCompleteStep: the default branch stands for
// S6_q3_complete and would report 6 for an unrelated step as well.
int QuestCompleteStepNumber(ETutorialStep step) {
    switch (step) {
        case ETutorialStep::S3_q1_complete: return 3;
        case ETutorialStep::S4_q2_complete: return 4;
        default: return 6;
    }
}

LocationItem* CurrentLocation() {
    LocationDataController* locations = GameDataController::LocationDataController();
    return locations ? locations->CurrentLocationItem() : nullptr;
}

// Without the sprite configs the name is put together from the numbers: location 2 with slot value
// 3 gives "up_2_3".
std::string UpgradeIcon(int locationIndex, EUpgradeItem slot) {
    if (auto* sprites = SpriteDataConfigs::Instance())
        return sprites->GetUpgradeIcon(locationIndex, static_cast<int>(slot));
    return fmt::format("up_{0}_{1}", locationIndex, static_cast<int>(slot));
}

}  // namespace

UIAllQuestsScreen::UIAllQuestsScreen() { _sidequestsCells.reserve(SideCellsCapacity); }

UIAllQuestsScreen::~UIAllQuestsScreen() = default;

// A resources wrapper never shows itself. It loads the real screen when the registered one is
// absent, is this object or is another wrapper, and then forwards the call. The second wrapper
// test stops the forwarding from going round in circles when loading fails.
void UIAllQuestsScreen::Show(EUpgradeItem upgradeItem, bool animated, bool force) {
    if (IsResourcesWrapper()) {
        UIAllQuestsScreen* registered = ScreenSingletonSlot<UIAllQuestsScreen>::Registered();
        if (!registered || registered == this || registered->IsResourcesWrapper()) Load();
        UIAllQuestsScreen* target = Instance();
        if (!target || target->IsResourcesWrapper()) {
            engine::Log::Error("UIAllQuestsScreen -> Show -> the quests screen did not load");
            return;
        }
        target->Show(upgradeItem, animated, force);
        return;
    }
    // Without a slot the whole popup opens. With one, only that slot's quest is offered, and
    // animated and force have no effect on that path.
    if (upgradeItem == EUpgradeItem::None) {
        IResourcesPopupScreen::Show(animated, force);
        return;
    }
    ShowOnlyQuestScreen(upgradeItem);
}

// A null location clears the title, so the name of an earlier location does not stay on display.
void UIAllQuestsScreen::SetTitleText(const LocationItem* location) {
    auto* title = _upgradeScreenTitle.get();
    if (!title) return;
    title->text = location ? LocalizationManager::GetLocalization(location->NameLocalizationKey(),
                                                                  ELocalizationGroup::Locations)
                           : std::string();
}

// Each row gets its icon and upgrade state first and refreshes its button afterwards. Slots
// without a row are skipped, and a location without upgrade items leaves the rows as they were.
void UIAllQuestsScreen::UpdateUpgradesProgress(const LocationItem* location) {
    if (!location || !location->UpgradesItems()) return;
    for (EUpgradeItem slot : LocationUpgradesItems::GetItemKeys()) {
        auto it = _upgradeCells.find(slot);
        LocationUpgradeCell* row = it != _upgradeCells.end() ? it->second.get() : nullptr;
        if (!row) continue;
        row->SetLocationQuestState(UpgradeIcon(location->LocationIndex(), slot),
                                   location->UpgradesItems()->GetStateForItem(slot), slot);
        row->UpdateButtonState();
    }
}

// Refreshes just the buttons of the location rows. Icons and upgrade states stay as
// UpdateUpgradesProgress last set them, and side rows are not touched.
void UIAllQuestsScreen::UpdateAfterBuy(const LocationItem* /*location*/) {
    for (auto& [slot, ref] : _upgradeCells)
        if (auto* row = ref.get()) row->UpdateButtonState();
}

// Location rows and side rows both report here, so the quest's type has to be tested before it is
// treated as a location quest. Presses during closing are dropped.
void UIAllQuestsScreen::OnCellBuyClicked(LocationUpgradeCell* cell) {
    if (!cell || ScreenState() == EScreenState::CLOSING) return;
    const BaseQuestItem* quest = cell->QuestItemModel();
    if (!quest) {
        engine::Log::Warning("UIAllQuestsScreen -> OnCellBuyClicked -> the row shows no quest");
        return;
    }
    const bool inLocation = GameStateController::HasInstance() && GameStateController::Instance()->InLocation.Value();
    // All three conditions must hold for the press to lead to the upgrade's object instead of the
    // quest screen. The popup is hidden first, and the quest pointer was read from the cell before
    // that.
    if (cell->PreviousCompleteState() && !inLocation && quest->QuestType() == EQuestType::Location) {
        Hide(false, true);
        const auto* row = AsLocationQuest(quest);
        if (auto* screens = GameScreenManager::Instance())
            screens->SwitchByQuest(row->UpgradeObjectId);
        else
            engine::Log::Warning("UIAllQuestsScreen -> OnCellBuyClicked -> no game screen for '{0}'", quest->Id);
        return;
    }
    auto* screen = UIQuestScreen::Instance();
    if (!screen) {
        engine::Log::Error("UIAllQuestsScreen -> OnCellBuyClicked -> no quest screen for '{0}'", quest->Id);
        return;
    }
    // The quest screen can outlive this one, so the callback tests its reference and answers false
    // when this screen is gone. The quest is captured as a plain pointer and must stay alive for
    // as long as the callback can run.
    engine::Ref<UIAllQuestsScreen> self(this);
    screen->Show(quest, [self, quest] { return self ? self->TryCompleteQuest(quest, false) : false; });
}

// Offers the slot's next quest without opening the list. With no location, no config or no
// matching quest, and for a slot already at Fourth, the full popup opens instead.
void UIAllQuestsScreen::ShowOnlyQuestScreen(EUpgradeItem slot) {
    LocationItem* location = CurrentLocation();
    const GameConfigModel* config = GameDataController::GameConfigModel();
    const EUpgradeState state =
        location && location->UpgradesItems() ? location->UpgradesItems()->GetStateForItem(slot) : EUpgradeState::Empty;
    // The clamp keeps the lookup within steps 0 to 3. A finished slot may therefore still find a
    // quest, which is why the state is tested separately below.
    const QuestItemModel* quest =
        location && config ? config->QuestsConfig().GetQuest(location->LocationIndex(), static_cast<int>(slot),
                                                             std::clamp(static_cast<int>(state), 0, 3))
                           : nullptr;
    if (state == EUpgradeState::Fourth || !quest) {
        IResourcesPopupScreen::Show(true, false);
        return;
    }
    auto* screen = UIQuestScreen::Instance();
    if (!screen) {
        engine::Log::Error("UIAllQuestsScreen -> ShowOnlyQuestScreen -> no quest screen for '{0}'", quest->Id);
        return;
    }
    engine::Ref<UIAllQuestsScreen> self(this);
    screen->Show(quest, [self, quest] { return self ? self->TryCompleteQuest(quest, false) : false; });
}

// Returns true only when the quest was completed. The force flag is passed on for location quests
// and has no effect on side quests, and a refused location quest leaves the finger, the tutorial
// and the popup alone.
bool UIAllQuestsScreen::TryCompleteQuest(const BaseQuestItem* quest, bool force) {
    GameDataController* root = GameDataController::Instance();
    if (!quest || !root) return false;
    if (quest->QuestType() == EQuestType::Location) {
        if (!root->TryCompleteLocationQuest(quest, force)) return false;
        VibrationManager::Play(EVibrationMode::Light);
        // Any of the three quest steps is finished by completing any location quest, because the
        // quest itself is not compared with the step.
        const ETutorialStep step = TutorialController::Step();
        if (IsQuestCompleteStep(step)) {
            HideFinger();
            TutorialData::FinishTutorialStep(step);
            AnalyticsController::TrackTutorial(QuestCompleteStepNumber(step), step, EAnalyticsFlags::AppMetrica);
        }
        // OnCloseClick ignores a screen that is not OPEN. When the quest came through
        // ShowOnlyQuestScreen the popup may never have been opened, so it is forced open without
        // animation and then closed along the usual path.
        if (ScreenState() != EScreenState::OPEN) Show(false, true);
        OnCloseClick();
        return true;
    }
    const bool completed = root->TryCompleteSideQuest(quest);
    if (completed) {
        // UpdateSidequestPanels adds and refreshes rows but removes none, so the finished quest's
        // row has to leave the list here. Otherwise it would stay visible until the popup is
        // hidden.
        auto it = std::find_if(_sidequestsCells.begin(), _sidequestsCells.end(), [quest](const auto& ref) {
            return ref && ref->QuestItemModel() == quest;
        });
        if (it != _sidequestsCells.end()) {
            if (_sidequestsPanelsPool)
                if (auto* row = it->get()) _sidequestsPanelsPool->EnqueueCreatedObject(row, true, false);
            _sidequestsCells.erase(it);
        }
    }
    // Runs after a failed attempt too, which brings the remaining rows and the info texts in line
    // with the current list of active quests.
    UpdateSidequestPanels();
    return completed;
}

// Forces the quest of the first slot, in key order, that has not reached Fourth. One call tries
// one quest: a missing quest ends the search instead of moving on to the next slot, and nothing
// happens once each slot is finished.
void UIAllQuestsScreen::TryCompleteNextQuest() {
    LocationItem* location = CurrentLocation();
    const GameConfigModel* config = GameDataController::GameConfigModel();
    if (!location || !location->UpgradesItems() || !config) {
        engine::Log::Warning("UIAllQuestsScreen -> TryCompleteNextQuest -> no location");
        return;
    }
    for (EUpgradeItem slot : LocationUpgradesItems::GetItemKeys()) {
        const EUpgradeState state = location->UpgradesItems()->GetStateForItem(slot);
        if (state == EUpgradeState::Fourth) continue;
        const QuestItemModel* quest =
            config->QuestsConfig().GetQuest(location->LocationIndex(), static_cast<int>(slot), static_cast<int>(state));
        if (!quest) {
            engine::Log::Warning("UIAllQuestsScreen -> TryCompleteNextQuest -> no quest for slot '{0}'",
                                 engine::EnumToString(slot));
            return;
        }
        TryCompleteQuest(quest, true);
        return;
    }
}

// Each tab has a permanent selected picture and a pressable one covering it. The pressable picture
// is shown on the tab that is not chosen, so the two "Active" panels are switched opposite to the
// quest panels of the same kind. The choice is remembered for the next show.
void UIAllQuestsScreen::SwitchPanels(bool sideQuests) {
    _sidePanelSelected = sideQuests;
    UpdateNotifications();
    SetShown(_locationQuestPanel, !sideQuests);
    SetShown(_SideQuestsActiveButtoPanel, !sideQuests);
    SetShown(_sideQuestPanel, sideQuests);
    SetShown(_locationQuestsActiveButtoPanel, sideQuests);
}

// Matches rows to active quests by the quest's address, so a quest that already has a row keeps it
// and others take one from the pool. Without a pool no new rows appear, but existing ones are
// still refreshed.
void UIAllQuestsScreen::UpdateSidequestPanels() {
    QuestDataController* quests = GameDataController::QuestDataController();
    const std::vector<const SideQuestModel*> active =
        quests ? quests->ActiveSideQuests() : std::vector<const SideQuestModel*>{};
    for (size_t i = 0; i < active.size(); ++i) {
        const SideQuestModel* quest = active[i];
        if (!quest) continue;
        auto it = std::find_if(_sidequestsCells.begin(), _sidequestsCells.end(),
                               [quest](const auto& ref) { return ref && ref->QuestItemModel() == quest; });
        LocationUpgradeCell* row = it != _sidequestsCells.end() ? it->get() : nullptr;
        if (!row) {
            row = _sidequestsPanelsPool ? _sidequestsPanelsPool->GetObject(true) : nullptr;
            if (!row) continue;
            row->onBuyButtonClicked.Add(this, &UIAllQuestsScreen::OnCellBuyClicked);
            _sidequestsCells.emplace_back(row);
        }
        // The first active quest is marked and moved to the top. With A and B active, once A is
        // completed B has index 0, and its existing row takes over the first place.
        row->SetSideQuestState(quest, i == 0);
        if (i == 0) row->transform()->SetAsFirstSibling();
    }
    // At most one info text is visible, and only while no side quest is active: one for a player
    // who has never completed any, the other for later gaps. A missing quest controller counts as
    // never completed.
    const bool none = active.empty();
    const bool neverDone = quests ? quests->NoAnySideQuestDone() : true;
    SetShown(_closedSidequestsInfoGO, none && neverDone);
    SetShown(_noactiveSidequestsInfoGO, none && !neverDone);
}

// Without a quest controller both counts are 0, which switches the badges off. This also serves as
// the handler for OnQuestCompleted, so the badges follow completions made elsewhere.
void UIAllQuestsScreen::UpdateNotifications() {
    QuestDataController* quests = GameDataController::QuestDataController();
    const int location = quests ? quests->LocationQuestsCanCompleteCount() : 0;
    const int side = quests ? quests->SideQuestsCanCompleteCount() : 0;
    if (auto* badge = _locationQuestsNotification.get()) badge->SetActive(location > 0, location);
    if (auto* badge = _sideQuestsNotification.get()) badge->SetActive(side > 0, side);
}

// A wrapper stops after the base call, as only the real screen has panels to switch. The real one
// starts on the location tab.
void UIAllQuestsScreen::OnCreated() {
    IResourcesPopupScreen::OnCreated();
    if (IsResourcesWrapper()) return;
    SwitchPanels(false);
}

// Location rows are connected once here because they live as long as the screen. Side rows do not
// exist yet and are connected in UpdateSidequestPanels when they come from the pool.
void UIAllQuestsScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    if (IsResourcesWrapper()) return;
    for (auto& [slot, ref] : _upgradeCells)
        if (auto* row = ref.get()) row->onBuyButtonClicked.Add(this, &UIAllQuestsScreen::OnCellBuyClicked);
    engine::Ref<UIAllQuestsScreen> self(this);
    if (auto* button = _locationQuestsButton.get())
        button->onClick.AddListener(this, [self] {
            if (self) self->SwitchPanels(false);
        });
    if (auto* button = _sideQuestsButton.get())
        button->onClick.AddListener(this, [self] {
            if (self) self->SwitchPanels(true);
        });
    // The controller and its root are both kept, since OnDestroyed needs the pair to find out
    // whether the subscription can still be removed.
    if (QuestDataController* quests = GameDataController::QuestDataController()) {
        _subscribedQuestProgress = quests;
        _subscribedRoot = GameDataController::Instance();
        quests->OnQuestCompleted.Add(this, &UIAllQuestsScreen::UpdateNotifications);
    }
}

// The pool is created on the first show and must exist before UpdateSidequestPanels runs, which
// takes its rows from there. Everything is refreshed on each show because quests can advance while
// the popup is hidden.
void UIAllQuestsScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    if (!_sidequestsPanelsPool && _sideQuestTemplate)
        _sidequestsPanelsPool = std::make_unique<PoolManager<LocationUpgradeCell>>(
            _sideQuestTemplate.get(), _sideQuestParent ? _sideQuestParent.get() : nullptr);
    ReportShow(EScreenId::LocationUpgrades, "", false, true);
    LocationItem* location = CurrentLocation();
    SetTitleText(location);
    UpdateUpgradesProgress(location);

    // The finger is hidden first so that one left from an earlier step does not remain. Steps S3,
    // S4 and S6 then point at the first, second and third row in that order, despite the numbers
    // in the position fields.
    HideFinger();
    const ETutorialStep step = TutorialController::Step();
    if (IsQuestCompleteStep(step) && !TutorialData::IsDoneTutorialStep(step)) {
        if (step == ETutorialStep::S3_q1_complete)
            ShowFinger(_quest1PosFinger);
        else if (step == ETutorialStep::S4_q2_complete)
            ShowFinger(_quest3PosFinger);
        else
            ShowFinger(_quest2PosFinger);
    }
    UpdateSidequestPanels();
    // A tab with a quest ready to complete wins over the remembered one, and the location tab is
    // asked first: with both ready, the location tab opens. With neither ready, the last choice
    // stays.
    QuestDataController* quests = GameDataController::QuestDataController();
    if (quests && quests->AnyQuestCanBeCompleted(false))
        SwitchPanels(false);
    else if (quests && quests->AnyQuestCanBeCompleted(true))
        SwitchPanels(true);
    else
        SwitchPanels(_sidePanelSelected);
}

void UIAllQuestsScreen::OnAfterShow() {
    IResourcesPopupScreen::OnAfterShow();
    onShownEvent(true);
}

void UIAllQuestsScreen::OnBeforeHide() {
    IResourcesPopupScreen::OnBeforeHide();
    if (_showEvent)
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::popup_disappear);
}

// The flag is copied before the base call so that the report and the event see the same value,
// whatever happens to it in between. Side rows go back to the pool in either case, and the next
// show fetches them again.
void UIAllQuestsScreen::OnAfterHide() {
    const bool wasShown = _showEvent;
    if (wasShown) ReportHide(EScreenId::LocationUpgrades);
    IResourcesPopupScreen::OnAfterHide();
    if (wasShown) onShownEvent(false);
    ReturnSideRows();
}

// Outside the OPEN state a press leaves no analytics entry and plays no sound. TryCompleteQuest
// depends on this check when it opens the popup just before closing it.
void UIAllQuestsScreen::OnCloseClick() {
    if (ScreenState() != EScreenState::OPEN) return;
    AnalyticsController::TrackButtonClick(EScreenId::LocationUpgrades, EButtonId::Close, EAnalyticsFlags::AppMetrica);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_close_click);
    IResourcesPopupScreen::OnCloseClick();
}

// The stored controller pointer is only compared until a loaded root proves to own it. Calling
// Remove without that search could reach a controller that was already destroyed along with its
// root.
void UIAllQuestsScreen::OnDestroyed() {
    if (_subscribedQuestProgress) {
        // The progress belongs to its root; a root no longer loaded took it along.
        for (GameDataController* root : GameDataController::LoadedControllers())
            if (root == _subscribedRoot && root->InstanceQuestDataController() == _subscribedQuestProgress)
                _subscribedQuestProgress->OnQuestCompleted.Remove(this, &UIAllQuestsScreen::UpdateNotifications);
        _subscribedQuestProgress = nullptr;
        _subscribedRoot = nullptr;
    }
    IResourcesPopupScreen::OnDestroyed();
}

void UIAllQuestsScreen::ShowFinger(engine::Vector2 anchoredPosition) {
    auto* finger = _questCompleteTutorFinger.get();
    if (!finger) return;
    if (auto* rect = finger->ScreenRect()) rect->set_anchoredPosition(anchoredPosition);
    finger->Show(true, EFingerGesture::Click, FingerDelay, true);
}

void UIAllQuestsScreen::HideFinger() {
    if (auto* finger = _questCompleteTutorFinger.get()) finger->HideFinger(true);
}

// The list is cleared even without a pool, so it never holds rows from an earlier show.
void UIAllQuestsScreen::ReturnSideRows() {
    if (_sidequestsPanelsPool)
        for (auto& ref : _sidequestsCells)
            if (auto* row = ref.get()) _sidequestsPanelsPool->EnqueueCreatedObject(row, true, false);
    _sidequestsCells.clear();
}

namespace {

UIBouncedRedPimp* BuildBadge(engine::GameObject* parent) {
    return UIBouncedRedPimp::Build(parent, {1, 1}, {-12, -12}, kBadgeSize, true);
}

// Builds both pictures at the same size and hands back the upper one through pressable, because
// SwitchPanels toggles that one alone. The tab's own image is fully transparent and gives the
// button a target as large as the tab.
engine::Button* BuildTab(const std::string& name, engine::GameObject* parent, float x, const std::string& term,
                         engine::GameObject*& pressable) {
    auto* rect = ScreenBuild::Box(name, parent, {0.5f, 1}, {x, kTabsY}, kTabSize);
    ScreenBuild::Picture("Selected", rect->gameObject(), {0.5f, 0.5f}, {0, 0}, kTabSize, "quest_tab_selected");
    auto* other = ScreenBuild::Picture("Pressable", rect->gameObject(), {0.5f, 0.5f}, {0, 0}, kTabSize, "quest_tab");
    pressable = other->gameObject();
    auto* label = ScreenBuild::Label(rect->gameObject(), "", kTabTextSize, kRowTextColor);
    label->text = LocalizationManager::GetLocalization(term);
    auto* hit = rect->gameObject()->AddComponent<engine::Image>();
    hit->color = {1, 1, 1, 0};
    return rect->gameObject()->AddComponent<engine::Button>();
}

// The text starts hidden, and UpdateSidequestPanels decides whether it is shown.
engine::GameObject* BuildInfo(const std::string& name, engine::GameObject* parent, const std::string& term) {
    auto* rect = ScreenBuild::Box(name, parent, {0.5f, 0.5f}, {0, 0}, {800, 300});
    auto* text = ScreenBuild::Label(rect->gameObject(), "", kInfoTextSize, kInfoColor, false);
    text->text = LocalizationManager::GetLocalization(term);
    rect->gameObject()->SetActive(false);
    return rect->gameObject();
}

}  // namespace

engine::GameObject* UIAllQuestsScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Panel("UIAllQuestsScreen", parent, kPanelSize, "quest_popup_panel");
    auto* root = frame.root;
    auto* fade = frame.fade;
    auto* panel = frame.panel;
    engine::GameObject* p = panel->gameObject();
    auto* header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -kHeaderSize.y * 0.5f}, kHeaderSize,
                                        "quest_popup_header");
    auto* title = ScreenBuild::Label(header->gameObject(), "", kTitleTextSize, kTitleColor);
    auto* close = ScreenBuild::MakeButton("Close", p, {1, 1}, {-kCloseSize.x * 0.5f - 10, -kCloseSize.y * 0.5f - 25},
                                          kCloseSize, "button_close", "", 10);

    engine::GameObject* locationPressable = nullptr;
    engine::GameObject* sidePressable = nullptr;
    auto* locationTab = BuildTab("LocationTab", p, -kTabX, "QUEST_SCREEN_TAB_LOCATION", locationPressable);
    auto* sideTab = BuildTab("SideTab", p, kTabX, "QUEST_SCREEN_TAB_SIDE", sidePressable);
    auto* locationBadge = BuildBadge(locationTab->gameObject());
    auto* sideBadge = BuildBadge(sideTab->gameObject());

    auto* screen = root->AddComponent<UIAllQuestsScreen>();
    auto* locationPanel = ScreenBuild::Stretch("LocationPanel", p);
    int index = 0;
    // The key order fixes which row a slot gets, and the finger positions below count rows in that
    // same order. Each row lies 246 units under the one before, so the third is 492 below the
    // first.
    for (EUpgradeItem slot : LocationUpgradesItems::GetItemKeys()) {
        const float y = kRowsTop - kRowSize.y * 0.5f - kRowStep * static_cast<float>(index++);
        screen->_upgradeCells[slot] =
            LocationUpgradeCell::BuildRow("Row_" + engine::EnumToString(slot), locationPanel->gameObject(), {0.5f, 1}, {0, y});
    }

    auto* sidePanel = ScreenBuild::Stretch("SidePanel", p);
    auto* viewport = ScreenBuild::Box("Viewport", sidePanel->gameObject(), {0.5f, 1},
                                      {0, kRowsTop - kSideListHeight * 0.5f}, {kRowSize.x + 20, kSideListHeight});
    viewport->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0.01f};
    viewport->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = engine::RectTransform::Create("Content", viewport->gameObject());
    // The content is as wide as the viewport and hangs from its top edge. With the pivot at the
    // top, it grows downwards when the fitter changes its height to suit the rows.
    content->SetLayout({0, 1}, {1, 1}, {0, 0}, {0, 0});
    content->set_pivot({0.5f, 1});
    auto* list = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The gap is the step minus the row height, which gives side rows the same 246 unit spacing as
    // the location rows.
    list->spacing = kRowStep - kRowSize.y;
    list->childAlignment = engine::TextAnchor::UpperCenter;
    list->childForceExpandWidth = false;
    list->childForceExpandHeight = false;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->vertical = true;
    // This row is the pattern the pool is built from in OnBeforeShow. It stays inactive so that it
    // does not appear as an empty entry in the list.
    auto* sideTemplate = LocationUpgradeCell::BuildRow("SideQuestRow", content->gameObject(), {0.5f, 1}, {0, 0});
    sideTemplate->gameObject()->SetActive(false);
    auto* closedInfo = BuildInfo("ClosedSidequestsInfo", sidePanel->gameObject(), "QUEST_SCREEN_SIDEQUESTS_CLOSED");
    auto* noActiveInfo = BuildInfo("NoActiveSidequestsInfo", sidePanel->gameObject(), "QUEST_SCREEN_SIDEQUESTS_NONE");
    sidePanel->gameObject()->SetActive(false);

    auto* tweener = ScreenTweener::AddPopIn(root, panel, kPanelHiddenY, 0.7f, 1.02f);

    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_closeButtons = {close};
    screen->_upgradeScreenTitle = title;
    screen->_locationQuestsNotification = locationBadge;
    screen->_sideQuestsNotification = sideBadge;
    screen->_locationQuestPanel = locationPanel->gameObject();
    screen->_sideQuestPanel = sidePanel->gameObject();
    screen->_locationQuestsButton = locationTab;
    screen->_sideQuestsButton = sideTab;
    screen->_locationQuestsActiveButtoPanel = locationPressable;
    screen->_SideQuestsActiveButtoPanel = sidePressable;
    screen->_sideQuestTemplate = sideTemplate;
    screen->_sideQuestParent = content;
    screen->_closedSidequestsInfoGO = closedInfo;
    screen->_noactiveSidequestsInfoGO = noActiveInfo;
    // The finger sits on the button of the row the tutorial's quest belongs to.
    const float buttonX = kRowSize.x * 0.5f - kRowButtonSize.x * 0.5f - 30;
    // Rows are placed from the panel's top edge, the finger from its centre, so half the panel
    // height is added: 780 - 290 = 490, less half a row and 246 for each row above.
    auto rowButton = [&](int row) {
        return engine::Vector2{buttonX, kPanelSize.y * 0.5f + kRowsTop - kRowSize.y * 0.5f - kRowStep * row};
    };
    screen->_quest1PosFinger = rowButton(0);
    // The second field holds the third row and the third field the second row. OnBeforeShow picks
    // the fields with the same crossing, so changing one side alone would send the finger to the
    // wrong button.
    screen->_quest2PosFinger = rowButton(2);
    screen->_quest3PosFinger = rowButton(1);
    screen->_questCompleteTutorFinger = UITutorFinger::Build(p);
    // Activation comes last, when the fields above are all filled in.
    root->SetActive(true);
    return root;
}

}  // namespace game
