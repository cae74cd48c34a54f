/*
 * Fills a popup from one quest and lets the player finish it. Show sets the texts, takes goal and
 * reward cells from two pools and stores in _canComplete whether the quest can be finished;
 * OnBeforeShow then uses that flag to decide on the tutorial finger. A click on the complete
 * button runs the caller's callback, flies the rewards if it succeeded in the default game mode,
 * and hides the popup. Cells return to their pools after the hide, so reward positions must be
 * read before it. BuildTemplate creates the objects and sets the references that the other methods
 * rely on.
 */
#include "game/rewards/UIQuestScreen.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFinder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/BaseQuestItem.h"
#include "game/config/GameConfigModel.h"
#include "game/config/QuestItemModel.h"
#include "game/config/SideQuestModel.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/ELocalizationItem.h"
#include "game/core/EGameMode.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PoolManager.h"
#include "game/field/GameDataController.h"
#include "game/field/QuestDataController.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/field/UIRewardQueueController.h"
#include "game/screens/UIChainObjectCell.h"
#include "game/screens/UIObjectsChainScreen.h"
#include "game/screens/UIQuestObjectCell.h"
#include "game/screens/UITutorFinger.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{960, 1180};
constexpr float kPanelHiddenY = -1600;
constexpr engine::Vector2 kHeaderSize{960, 170};
constexpr int kTitleTextSize = 58;
constexpr engine::Vector2 kCloseSize{110, 110};
constexpr int kSectionTextSize = 44;
constexpr engine::Vector2 kCellSize{200, 200};
constexpr float kCellSpacing = 36;
// Offsets of the goal label, goal row and reward panel from the panel's top edge. Taken as
// centres, the 240-high goal row spans -300 to -540 and the 380-high reward panel -570 to -950, so
// a change to one offset or size can make neighbours overlap.
constexpr float kGoalLabelY = -240;
constexpr float kGoalCellsY = -420;
constexpr float kRewardPanelY = -760;
constexpr engine::Vector2 kRewardPanelSize{860, 380};
constexpr engine::Vector2 kCompleteSize{460, 150};
// Measured up from the bottom edge, where the button is anchored: 130 plus half of 150 puts its
// top at 205, or 975 below the top of the 1180-high panel, which leaves 25 units under the reward
// panel.
constexpr float kCompleteY = 130;
constexpr int kCompleteTextSize = 54;
constexpr engine::Color kTitleColor{1, 1, 1, 1};
constexpr engine::Color kSectionColor{0.36f, 0.27f, 0.18f, 1};
constexpr engine::Vector2 kFingerOffset{90, -60};

// The static_cast relies on the type tag alone, so a quest that reports EQuestType::Location must
// really be a QuestItemModel. A null quest or another type gives null.
const QuestItemModel* AsLocationQuest(const BaseQuestItem* quest) {
    return quest && quest->QuestType() == EQuestType::Location ? static_cast<const QuestItemModel*>(quest) : nullptr;
}

// Calls SetActive only on a real change of the object's own flag, and ignores an empty reference.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

// Goals and rewards carry no count.
void HideCount(UIBaseObjectCellOnScreen& cell) {
    if (auto* count = cell._count.get()) count->gameObject()->SetActive(false);
}

// The tutorial steps on which OnBeforeShow may point the finger at the complete button; a further
// quest-completing step needs an entry here to get the finger.
bool IsQuestCompleteStep(ETutorialStep step) {
    return step == ETutorialStep::S3_q1_complete || step == ETutorialStep::S4_q2_complete ||
           step == ETutorialStep::S6_q3_complete;
}

void HideFingerNow(const engine::Ref<UITutorFinger>& finger) {
    if (auto* f = finger.get()) f->HideFinger(true);
}

void ShowClickFinger(const engine::Ref<UITutorFinger>& finger, float delay) {
    if (auto* f = finger.get()) f->Show(true, EFingerGesture::Click, delay, true);
}

// Entry i of positions is the start point of entry i of rewards, so both lists must be built in
// step. Without a queue in the scene the rewards are just not flown and a warning is logged.
void FlyRewards(const std::vector<std::string>& rewards, const std::vector<engine::Vector3>& positions) {
    if (auto* queue = engine::FindObjectOfType<UIRewardQueueController>()) {
        engine::Log::Info("UIQuestScreen -> OnCompleteButtonClicked -> '{0}' rewards fly to the queue", rewards.size());
        queue->SentRewardsToQueue(rewards, positions);
        return;
    }
    engine::Log::Warning("UIQuestScreen -> OnCompleteButtonClicked -> no reward queue to fly '{0}' rewards to",
                         rewards.size());
}

}  // namespace

// The capacity is a reservation, not a limit: a quest with more than 10 rewards still gets a cell
// for each, at the cost of a reallocation.
UIQuestScreen::UIQuestScreen() {
    _producesCells.reserve(CellsCapacity);
    _producesCellsPos.reserve(CellsCapacity);
}

// Defined here because the header only forward-declares PoolManager, and the unique_ptr members
// need the complete type to delete their pools.
UIQuestScreen::~UIQuestScreen() = default;

void UIQuestScreen::Show(const BaseQuestItem* quest, TryCompleteAction onTryComplete) {
    // Stored before the wrapper and null checks, so Quest() reports the latest request even when
    // this call shows nothing.
    _baseQuestItem = quest;
    if (IsResourcesWrapper()) {
        UIQuestScreen* registered = ScreenSingletonSlot<UIQuestScreen>::Registered();
        // Load runs only if the registered screen is absent, is this wrapper or is another
        // wrapper; a real screen that is already registered gets reused.
        if (!registered || registered == this || registered->IsResourcesWrapper()) Load();
        UIQuestScreen* target = Instance();
        // Looked up again after loading. Forwarding to another wrapper could send the call round
        // in circles, so that case ends in an error instead.
        if (!target || target->IsResourcesWrapper()) {
            engine::Log::Error("UIQuestScreen -> Show -> the quest screen did not load");
            return;
        }
        target->Show(quest, std::move(onTryComplete));
        return;
    }
    if (!quest) {
        engine::Log::Error("UIQuestScreen -> Show -> no quest");
        return;
    }
    _onTryComplete = std::move(onTryComplete);

    // Cleared first so that a quest that is neither a location nor a side quest does not keep the
    // previous quest's term. A location quest with LocationId 2 and UpgradeObjectId 5 gives
    // "Locations/Location_Upgrade_2_5".
    _titleTerm.clear();
    if (const auto* location = AsLocationQuest(quest))
        _titleTerm = fmt::format("Locations/Location_Upgrade_{0}_{1}", location->LocationId, location->UpgradeObjectId);
    else if (quest->QuestType() == EQuestType::Side)
        _titleTerm = static_cast<const SideQuestModel*>(quest)->LocKey;
    if (auto* title = _titleLocalization.get()) title->text = LocalizationManager::GetLocalization(_titleTerm);

    // A show that follows a show without a hide starts from empty lists too.
    ReturnCells();
    const GameConfigModel* config = GameDataController::GameConfigModel();
    QuestDataController* progress = GameDataController::QuestDataController();
    // The flags match quest->Objects by index. With no progress controller, or with a list shorter
    // than the goals, the remaining goals count as not found.
    const std::vector<bool> found = progress ? progress->GetObjectsStatesForQuest(quest->Id) : std::vector<bool>{};

    // The pool is made on the first show and kept for later ones, so the template and parent must
    // be set by then. Without a template there is no pool and the goal loop adds no cells.
    if (!_chainObjectsPool && _chainObjectCell)
        _chainObjectsPool = std::make_unique<PoolManager<UIQuestObjectCell>>(
            _chainObjectCell.get(), _objectsChainParent ? _objectsChainParent.get() : nullptr);
    for (size_t i = 0; i < quest->Objects.size(); ++i) {
        const ObjectItemModel* row = config ? config->ObjectsConfig().GetObjectItemById(quest->Objects[i]) : nullptr;
        if (!row) {
            engine::Log::Warning("UIQuestScreen -> Show -> no object row '{0}' in quest '{1}'", quest->Objects[i],
                                 quest->Id);
            // Skipping a missing row still advances i, so later goals keep their own found flags.
            continue;
        }
        UIQuestObjectCell* cell = _chainObjectsPool ? _chainObjectsPool->GetObject(true) : nullptr;
        if (!cell) continue;
        // A reused cell may sit anywhere among its siblings; moving each one to the end makes the
        // row follow the order of the quest's list.
        cell->transform()->SetAsLastSibling();
        cell->Initialize(*row, &UIQuestScreen::OnObjectClicked, i < found.size() && found[i]);
        // Comes after Initialize so that the counter ends up hidden whatever Initialize did with
        // it.
        HideCount(*cell);
    }

    // ReturnCells hands the cells back to the pool but leaves this list alone, so it has to be
    // emptied before the new rewards are added.
    _producesCells.clear();
    if (!_producesObjectsPool && _producesObjectTemplate)
        _producesObjectsPool = std::make_unique<PoolManager<UIChainObjectCell>>(
            _producesObjectTemplate.get(), _producesObjectsParent ? _producesObjectsParent.get() : nullptr);
    for (const std::string& id : quest->Rewards) {
        const ObjectItemModel* row = config ? config->ObjectsConfig().GetObjectItemById(id) : nullptr;
        if (!row) {
            engine::Log::Warning("UIQuestScreen -> Show -> no reward row '{0}' in quest '{1}'", id, quest->Id);
            continue;
        }
        UIChainObjectCell* cell = _producesObjectsPool ? _producesObjectsPool->GetObject(true) : nullptr;
        if (!cell) continue;
        cell->transform()->SetAsLastSibling();
        // The qualified name calls the base class's Initialize directly, without virtual dispatch,
        // so a version in UIChainObjectCell is not run.
        cell->UIBaseObjectCellOnScreen::Initialize(*row, &UIQuestScreen::OnObjectClicked);
        HideCount(*cell);
        _producesCells.emplace_back(cell);
    }
    // Judged by the cells actually made, not by quest->Rewards: if the quest lists rewards but
    // none has a row, the panel is hidden too.
    SetShown(_producesObjectsPanel, !_producesCells.empty());

    GameDataController* root = GameDataController::Instance();
    // A snapshot taken once per show. The two button pictures, the button's interactable state and
    // the tutorial finger all follow it, so they agree with each other even if progress changes
    // while the popup is open.
    _canComplete = root && root->CanCompleteQuest(quest);
    SetShown(_activeButtonObject, _canComplete);
    SetShown(_inActiveButtonObject, !_canComplete);
    if (auto* button = _completeButton.get()) button->set_interactable(_canComplete);

    // Any mode other than Default takes the event texts.
    const bool eventMode = GameDataController::GameMode() != EGameMode::Default;
    _goalTerm = eventMode ? "QUEST_SCREEN_event_GOAL_TEXT" : "QUEST_SCREEN_GOAL_TEXT";
    _rewardTerm = eventMode ? "QUEST_SCREEN_event_REWARD_TEXT" : "QUEST_SCREEN_REWARD_TEXT";
    if (auto* goal = _goalLocalization.get()) goal->text = LocalizationManager::GetLocalization(_goalTerm);
    if (auto* reward = _rewardLocalization.get()) reward->text = LocalizationManager::GetLocalization(_rewardTerm);

    // Comes last so that the cells, texts and _canComplete are ready when OnBeforeShow reads them.
    IResourcesPopupScreen::Show(true, false);
}

void UIQuestScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    // Hidden without conditions first, since the finger may still be up from an earlier show whose
    // step has since been done.
    HideFingerNow(_questCompleteTutorFinger);
    const ETutorialStep step = TutorialController::Step();
    // The finger needs three things at once: a quest that can be completed, a quest-completing
    // step, and that step not yet done. During S3_q1_complete with a goal still missing, it stays
    // hidden.
    if (_canComplete && IsQuestCompleteStep(step) && !TutorialData::IsDoneTutorialStep(step))
        ShowClickFinger(_questCompleteTutorFinger, 0.5f);
    ReportShow(EScreenId::QuestScreen, "", true, false);
}

void UIQuestScreen::OnAfterHide() {
    if (_showEvent) ReportHide(EScreenId::QuestScreen);
    IResourcesPopupScreen::OnAfterHide();
    // Done after the hide and not before it, so the cells stay in place while the popup is
    // closing.
    ReturnCells();
}

void UIQuestScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    // A wrapper only forwards Show to the real screen, so it has no click to listen for.
    if (IsResourcesWrapper()) return;
    if (auto* button = _completeButton.get()) {
        engine::Ref<UIQuestScreen> self(this);
        // The listener holds a Ref and tests it on each click, so a click that arrives after the
        // screen is gone does nothing.
        button->onClick.AddListener(this, [self] {
            if (auto* screen = self.get()) screen->OnCompleteButtonClicked();
        });
    }
}

void UIQuestScreen::OnCompleteButtonClicked() {
    // Blocks a second click while the callback runs and the popup closes; the next Show sets the
    // state again from _canComplete.
    if (auto* button = _completeButton.get()) button->set_interactable(false);
    // The callback may complete the quest and so change what the screen shows; keep what flies.
    const BaseQuestItem* quest = _baseQuestItem;
    // A missing callback counts as a failed completion, so no rewards fly but the popup still
    // closes. After the call the saved quest pointer is only tested for null, never read through.
    const bool completed = _onTryComplete ? _onTryComplete() : false;
    if (completed && quest && GameDataController::GameMode() == EGameMode::Default) {
        // Position and id are added in the same pass, and a dead cell adds neither, which keeps
        // the two lists equal in length and order.
        _producesCellsPos.clear();
        std::vector<std::string> rewards;
        for (auto& ref : _producesCells)
            if (auto* cell = ref.get()) {
                engine::RectTransform* icon = cell->ObjectRectTransform();
                // Starts from the object's icon where the cell has one, otherwise from the cell
                // itself.
                _producesCellsPos.push_back(icon ? icon->position() : cell->transform()->position());
                rewards.push_back(cell->Model().Id);
            }
        FlyRewards(rewards, _producesCellsPos);
    }
    // Runs whether or not the quest was completed, and after the positions were read, because
    // hiding leads to ReturnCells.
    Hide(true, true);
}

// Reads the pool's list of used items, so it is empty before the first Show and skips references
// that no longer resolve.
std::vector<UIQuestObjectCell*> UIQuestScreen::GoalCells() const {
    std::vector<UIQuestObjectCell*> cells;
    if (_chainObjectsPool)
        for (auto& ref : _chainObjectsPool->UsedItems())
            if (auto* c = ref.get()) cells.push_back(c);
    return cells;
}

std::vector<UIChainObjectCell*> UIQuestScreen::RewardCells() const {
    std::vector<UIChainObjectCell*> cells;
    for (auto& ref : _producesCells)
        if (auto* c = ref.get()) cells.push_back(c);
    return cells;
}

// Static, so cells can keep it as a click handler without holding on to this screen.
void UIQuestScreen::OnObjectClicked(const ObjectItemModel& model) {
    UIObjectsChainScreen::Open(model.Id);
}

// Either pool may be missing, as each is created by the first Show that has its template.
void UIQuestScreen::ReturnCells() {
    if (_chainObjectsPool) _chainObjectsPool->ClearUsedObjects(true, false);
    if (_producesObjectsPool) _producesObjectsPool->ClearUsedObjects(true, false);
}

// Builds the tree top down, then adds the component and wires it. Texts that depend on the quest
// start empty and are set by Show; the complete button's label is the same for each quest and is
// set here.
engine::GameObject* UIQuestScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Panel("UIQuestScreen", parent, kPanelSize, "quest_popup_panel");
    auto* root = frame.root;
    auto* fade = frame.fade;
    auto* panel = frame.panel;
    engine::GameObject* p = panel->gameObject();

    auto* header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -kHeaderSize.y * 0.5f}, kHeaderSize,
                                        "quest_popup_header");
    auto* title = ScreenBuild::Label(header->gameObject(), "", kTitleTextSize, kTitleColor);
    // The offsets work out to -65 and -85, and -85 is also the header's centre (half of 170), so
    // the close button lines up with the title bar.
    auto* close = ScreenBuild::MakeButton("Close", p, {1, 1}, {-kCloseSize.x * 0.5f - 10, -kCloseSize.y * 0.5f - 30},
                                          kCloseSize, "button_close", "", 10);

    auto* goalBox = ScreenBuild::Box("GoalTitle", p, {0.5f, 1}, {0, kGoalLabelY}, {860, 70});
    auto* goal = ScreenBuild::Label(goalBox->gameObject(), "", kSectionTextSize, kSectionColor);
    auto* goals = ScreenBuild::Box("Goals", p, {0.5f, 1}, {0, kGoalCellsY}, {880, kCellSize.y + 40});
    // Cells keep their own size and are centred as a group: three cells take 3 * 200 + 2 * 36 =
    // 672 of the 880 available.
    auto* goalsLayout = goals->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    goalsLayout->childAlignment = engine::TextAnchor::MiddleCenter;
    goalsLayout->spacing = kCellSpacing;
    goalsLayout->childForceExpandWidth = false;
    goalsLayout->childForceExpandHeight = false;
    auto* goalTemplate = UIQuestObjectCell::Build(goals->gameObject(), kCellSize);
    // The template is the source for pooled cells and must stay inactive, or it would appear in
    // the row as an extra, empty goal.
    goalTemplate->gameObject()->SetActive(false);

    auto* rewardPanel = ScreenBuild::Picture("RewardPanel", p, {0.5f, 1}, {0, kRewardPanelY}, kRewardPanelSize,
                                             "quest_popup_inner");
    auto* rewardBox = ScreenBuild::Box("RewardTitle", rewardPanel->gameObject(), {0.5f, 1}, {0, -50}, {800, 70});
    auto* reward = ScreenBuild::Label(rewardBox->gameObject(), "", kSectionTextSize, kSectionColor);
    auto* rewards = ScreenBuild::Box("Rewards", rewardPanel->gameObject(), {0.5f, 0.5f}, {0, -30},
                                     {820, kCellSize.y + 40});
    auto* rewardsLayout = rewards->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    rewardsLayout->childAlignment = engine::TextAnchor::MiddleCenter;
    rewardsLayout->spacing = kCellSpacing;
    rewardsLayout->childForceExpandWidth = false;
    rewardsLayout->childForceExpandHeight = false;
    auto* rewardTemplate = UIChainObjectCell::Build(rewards->gameObject(), kCellSize);
    rewardTemplate->gameObject()->SetActive(false);

    auto* completeRect = ScreenBuild::Box("CompleteButton", p, {0.5f, 0}, {0, kCompleteY}, kCompleteSize);
    auto* hit = completeRect->gameObject()->AddComponent<engine::Image>();
    // Fully transparent: it gives the button a graphic of its own over the full area, independent
    // of which of the two pictures below is switched on.
    hit->color = {1, 1, 1, 0};
    auto* complete = completeRect->gameObject()->AddComponent<engine::Button>();
    auto* active = ScreenBuild::Picture("Active", completeRect->gameObject(), {0.5f, 0.5f}, {0, 0}, kCompleteSize,
                                        "button_green");
    auto* inactive = ScreenBuild::Picture("Inactive", completeRect->gameObject(), {0.5f, 0.5f}, {0, 0}, kCompleteSize,
                                          "button_gray");
    // A sibling of both pictures, created after them, so one label serves the active and inactive
    // looks.
    auto* completeLabel = ScreenBuild::Label(completeRect->gameObject(), "", kCompleteTextSize, engine::Color::white());
    completeLabel->text = LocalizationManager::GetLocalization(ELocalizationItem::QUESTS_SCREEN_BUTTON_Complete);

    auto* tweener = ScreenTweener::AddPopIn(root, panel, kPanelHiddenY, 0.6f, 1.04f);

    auto* screen = root->AddComponent<UIQuestScreen>();
    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_closeButtons = {close};
    screen->_titleLocalization = title;
    screen->_objectsChainParent = goals;
    screen->_chainObjectCell = goalTemplate;
    screen->_goalLocalization = goal;
    screen->_producesObjectsPanel = rewardPanel->gameObject();
    screen->_producesObjectsParent = rewards;
    screen->_producesObjectTemplate = rewardTemplate;
    screen->_rewardLocalization = reward;
    screen->_completeButton = complete;
    screen->_activeButtonObject = active->gameObject();
    screen->_inActiveButtonObject = inactive->gameObject();
    // If no finger is built the reference stays empty, and the helpers that show and hide it do
    // nothing.
    if (auto* finger = UITutorFinger::Build(completeRect->gameObject())) {
        if (auto* rect = finger->ScreenRect()) rect->set_anchoredPosition(kFingerOffset);
        screen->_questCompleteTutorFinger = finger;
    }
    // Activated after the wiring because OnStarted needs _completeButton to attach its click
    // listener.
    root->SetActive(true);
    return root;
}

}  // namespace game
