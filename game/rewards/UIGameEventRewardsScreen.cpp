/*
 * Shows the objects gathered in an event's bag and, when closed after the event has ended, moves
 * them into the default game. Open raises the request event and calls Show, which refills a pool
 * of cells from the bag and switches the notes between running and ended. The claim sits in the
 * hide path: OnBeforeShow sets _shown, OnBeforeHide claims while it is set, and OnAfterHide clears
 * it and may start the default game. The bag is read from GameEventsConfig at show time, so the
 * cells are only a picture of it.
 */
#include "game/rewards/UIGameEventRewardsScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ObjectsConfig.h"
#include "game/core/AppEventsController.h"
#include "game/core/EGameMode.h"
#include "game/core/PoolManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/field/GameDataController.h"
#include "game/rewards/GameEventData.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIObjectCellWithCount.h"
#include "game/screens/UIObjectsChainScreen.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{960, 1400};
constexpr engine::Vector2 kCellSize{170, 170};
constexpr engine::Vector2 kCellSpacing{24, 60};
constexpr int kColumns = 4;
// Room for four columns and five rows with the gaps between them: 4 * 170 + 3 * 24 = 752 wide and
// 5 * 170 + 4 * 60 = 1090 high. The cell size and spacing are written out again here, so a change
// to kCellSize or kCellSpacing must be repeated in this line.
constexpr engine::Vector2 kGridSize{kColumns * 170 + (kColumns - 1) * 24, 5 * 170 + 4 * 60};
constexpr float kGridY = -330;
constexpr engine::Vector2 kNoteSize{860, 110};
constexpr float kNoteY = -220;
constexpr engine::Vector2 kGreenSize{440, 140};
constexpr float kGreenY = 110;
constexpr engine::Color kTextColor{0.36f, 0.27f, 0.18f, 1};

void SetShown(const std::vector<engine::Ref<engine::GameObject>>& list, bool shown) {
    for (auto& ref : list)
        if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

engine::GameObject* Note(engine::GameObject* parent, const char* name, const char* term) {
    auto* box = ScreenBuild::Box(name, parent, {0.5f, 1}, {0, kNoteY}, kNoteSize);
    LocalizedLabel::Attach(ScreenBuild::Label(box->gameObject(), "", 40, kTextColor, false), term);
    return box->gameObject();
}

}  // namespace

UIGameEventRewardsScreen::UIGameEventRewardsScreen() = default;
UIGameEventRewardsScreen::~UIGameEventRewardsScreen() = default;

void UIGameEventRewardsScreen::Open(bool canClose, bool animated, bool force) {
    engine::Log::Info("UIGameEventRewardsScreen -> Show -> canClose = '{0}'", canClose);
    Statics().OnShowRequested.Invoke(canClose, animated, force);
    if (auto* screen = Instance()) screen->Show(canClose, animated, force);
}

// Fills the popup before the base class shows it. A resources wrapper holds no cells of its own
// and passes the call on to the real popup.
void UIGameEventRewardsScreen::Show(bool canClose, bool animated, bool force) {
    if (IsResourcesWrapper()) {
        if (UIGameEventRewardsScreen* target = RealPopup()) target->Show(canClose, animated, force);
        return;
    }
    if (!_objectsCellPool && _objectCellTemplate)
        _objectsCellPool = std::make_unique<PoolManager<UIObjectCellWithCount>>(
            _objectCellTemplate.get(), _objectsCellsParent ? _objectsCellsParent.get() : nullptr);
    // Last show's cells go back to the pool first, otherwise showing the popup again would add the
    // bag's objects a second time.
    if (_objectsCellPool) _objectsCellPool->ClearUsedObjects(true, false);
    GameEventsConfig* events = GameEventsConfig::Instance();
    const GameConfigModel* config = GameDataController::GameConfigModel();
    bool empty = true;
    if (events)
        for (const auto& [id, count] : events->Rewards()) {
            const ObjectItemModel* row = config ? config->ObjectsConfig().GetObjectItemById(id) : nullptr;
            if (!row) {
                engine::Log::Error("UIGameEventRewardsScreen -> Show -> bag object '{0}' has no row, not shown", id);
                continue;
            }
            UIObjectCellWithCount* cell = _objectsCellPool ? _objectsCellPool->GetObject(true) : nullptr;
            if (!cell) continue;
            // Cleared only once a cell is really made, so a bag whose objects all lack a config
            // row still shows the empty panel.
            empty = false;
            // Reused cells may sit anywhere under the parent; moving each to the end keeps the
            // grid in the bag's order.
            cell->transform()->SetAsLastSibling();
            cell->Initialize(*row, [](const ObjectItemModel& m) { UIObjectsChainScreen::Open(m.Id); }, count, true);
        }
    const bool running = events && events->HaveActiveGameEvent();
    // Asks the bag itself, not the cells: with only unknown objects in it, the empty panel shows
    // although the bag does not count as empty here.
    const bool bagEmpty = !events || events->Rewards().empty();
    SetShown(_emptyCellsPanel, empty);
    SetShown(_notFinishedObjects, running);
    SetShown(_finishedObjects, !running);
    SetShown(_notStartedObjects, bagEmpty);
    SetShown(_startedNotFinishedObjects, running && !bagEmpty);
    for (auto& ref : _closeButtons)
        if (auto* b = ref.get(); b && b->gameObject()->activeSelf() != canClose) b->gameObject()->SetActive(canClose);
    IResourcesPopupScreen::Show(animated, force);
}

void UIGameEventRewardsScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    if (IsResourcesWrapper()) return;
    if (auto* b = _greenButton.get()) {
        // The listener holds a Ref and checks it, so a click that arrives after the screen is gone
        // does nothing.
        engine::Ref<UIGameEventRewardsScreen> self(this);
        b->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnCloseClick();
        });
    }
}

void UIGameEventRewardsScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    _shown = true;
    ReportShow(EScreenId::None, "", false, true);
}

// Acts only when the last event exists, is no longer active and still waits for its claim.
// Clearing the waiting flag makes a second call return early, so one bag is not paid out twice.
void UIGameEventRewardsScreen::ClaimRewards() {
    GameEventsConfig* events = GameEventsConfig::Instance();
    GameEventData* last = events ? events->GetEventDataNameByMode(events->LastEventMode) : nullptr;
    if (!last || last->IsActive() || !last->WaitToClaimRewards) return;
    // The closed event, the emptied bag and the default game's queue with the bag in it commit
    // together: after a kill the bag is claimed once or is still there to claim.
    PrefsTransactionScope claim;
    last->SetWaitClaimRewards(false);
    events->SendGetReward();
    GameDataController* root = GameDataController::DefaultDataController();
    // Without the default game loaded the bag stays and reaches its queue when that game builds.
    if (root) root->AddEventRewards();
    events->SaveData();
    // The mode is named outright because the popup can close while an event's field is the current
    // game; the state saved here is the default game's.
    if (root) GameDataController::SaveData(GameDataController::GetCurrentStateSaveString(root), EGameMode::Default);
}

// Claims before the base class starts its own hide work, so the bag is settled by the time
// OnAfterHide may switch the game mode. A hide with no show before it claims nothing.
void UIGameEventRewardsScreen::OnBeforeHide() {
    if (_shown) ClaimRewards();
    IResourcesPopupScreen::OnBeforeHide();
}

void UIGameEventRewardsScreen::OnAfterHide() {
    // Remembered before the reset, because the rest of the method still has to know whether this
    // hide ends a real show.
    const bool shown = _shown;
    _shown = false;
    if (_showEvent) ReportHide(EScreenId::None);
    IResourcesPopupScreen::OnAfterHide();
    if (shown) {
        GameEventsConfig* events = GameEventsConfig::Instance();
        // Leaves the field only when it is an event's field and no event is running. Closing the
        // popup in the middle of an event keeps the player where they are.
        if (GameDataController::GameMode() != EGameMode::Default && !(events && events->HaveActiveGameEvent()))
            MenuUIManager::StartGame(false);
        AppEventsController::LogAction(EAppEvent::EventClaimRewards);
    }
    if (_objectsCellPool) _objectsCellPool->ClearUsedObjects(true, false);
}

std::vector<UIObjectCellWithCount*> UIGameEventRewardsScreen::Cells() const {
    std::vector<UIObjectCellWithCount*> out;
    if (_objectsCellPool)
        for (auto& ref : _objectsCellPool->UsedItems())
            if (auto* c = ref.get()) out.push_back(c);
    return out;
}

void UIGameEventRewardsScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["cells"] = Cells().size();
}

engine::GameObject* UIGameEventRewardsScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Build("UIGameEventRewardsScreen", parent, kPanelSize, 52);
    engine::GameObject* root = frame.root;
    engine::GameObject* p = frame.panel->gameObject();
    LocalizedLabel::Attach(frame.title, "EventRewardsTitle");

    auto* running = Note(p, "RunningNote", "EventRewardsRunning");
    auto* finished = Note(p, "FinishedNote", "EventRewardsFinished");
    // The box is placed by its centre, so half its height is taken off the top edge: -330 - 1090 *
    // 0.5 = -875.
    auto* grid = ScreenBuild::Box("Rewards", p, {0.5f, 1}, {0, kGridY - kGridSize.y * 0.5f}, kGridSize);
    auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = kCellSize;
    layout->spacing = kCellSpacing;
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = kColumns;
    auto* tmpl = UIObjectCellWithCount::Build(grid->gameObject(), kCellSize);
    // Show copies this cell through the pool; it stays inactive so that it does not appear as an
    // object of the bag.
    tmpl->gameObject()->SetActive(false);
    auto* emptyBox = ScreenBuild::Box("Empty", p, {0.5f, 0.5f}, {0, 100}, {800, 200});
    LocalizedLabel::Attach(ScreenBuild::Label(emptyBox->gameObject(), "", 44, kTextColor, false), "EventRewardsEmpty");

    auto* green = ScreenBuild::MakeButton("GreenButton", p, {0.5f, 0}, {0, kGreenY}, kGreenSize, "button_green", "", 54);
    LocalizedLabel::Attach(green->gameObject()->GetComponentInChildren<engine::Text>(true), "EventRewardsOk");

    auto* screen = root->AddComponent<UIGameEventRewardsScreen>();
    frame.Bind(*screen);
    screen->_emptyCellsPanel = emptyBox->gameObject();
    screen->_objectsCellsParent = grid;
    screen->_objectCellTemplate = tmpl;
    screen->_greenButton = green;
    // Both notes stand in the same place. Show turns on one list and turns off the other, so they
    // do not overlap.
    screen->_notFinishedObjects = {running};
    screen->_finishedObjects = {finished};
    root->SetActive(true);
    return root;
}

}  // namespace game
