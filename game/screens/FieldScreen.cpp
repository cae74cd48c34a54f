#include "game/screens/FieldScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/script/ScriptCommands.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/TimeController.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/PassiveHintController.h"
#include "game/field/UIBackPackButton.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/field/UIObjectInfoPanel.h"
#include "game/field/UIRewardQueueController.h"
#include "game/rewards/ETutorialStep.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/CameraItem.h"
#include "game/screens/CamerasController.h"

namespace game {

// The layout, in the canvas's 1080x1920 reference units (y up from the screen's centre unless said).
namespace layout {
constexpr engine::Vector2 kReference{1080, 1920};
// The interface camera: orthographic, 10 world units tall; the canvas sits this far in front of it.
constexpr float kCameraSize = 5;
constexpr float kCameraZ = -10;
constexpr float kPlaneDistance = 10;
// Board: 7 x 9 cells of this pitch, the tiles a little smaller, a frame around them.
constexpr float kCellPitch = 140;
constexpr float kTileSize = 132;
constexpr float kBoardPadding = 18;
constexpr engine::Vector2 kBoardCentre{0, 162};  // top edge 150 below the screen's top
// Object views and the selection frame around the selected one.
constexpr engine::Vector2 kViewSize{128, 128};
constexpr engine::Vector2 kSelectionSize{150, 150};
// Hover of an equal object while one is dragged: about 40 % of a cell, in world units.
constexpr float kHoverDistance = 0.3f;
// Under the field: the info panel's place, along the bottom edge.
constexpr float kInfoPlaceHeight = 360;
// The reward-queue button's place, at the top left above the board.
constexpr engine::Vector2 kRewardQueuePos{110, -78};
constexpr engine::Vector2 kRewardQueueSize{150, 150};
// Tile colours: a checkerboard of two tints.
constexpr const char* kTileLight = "field_cell_light";
constexpr const char* kTileDark = "field_cell_dark";
}  // namespace layout

namespace {

struct Slot {
    engine::Ref<FieldScreen> instance;
};
Slot& TheSlot() { return engine::Runtime::Current().Singletons().Get<Slot>(); }

struct CellArgs {
    int column = 0, row = 0;
};
struct DragArgs {
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
};

std::optional<int> Coord(const std::string& word, bool column, std::string& error) {
    auto v = engine::ScriptCommands::Integer(word, column ? "C" : "R", 0,
                                             column ? GameFieldDataController::Columns - 1 : GameFieldDataController::Rows - 1,
                                             error);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

// Screen pixels a drag onto its own slot swings out by.
constexpr float kOwnSlotDetour = 40;

engine::ScriptResult NoField() {
    return engine::ScriptResult::Fail("no field is open (the game has not started yet: add a wait before it)");
}

// " (covered by 'NAME')" when something other than an object view takes a press at `point`.
std::string CoveredBy(engine::Vector2 point) {
    engine::RaycastResult hit;
    if (!engine::GraphicRaycaster::Raycast(point, hit) || !hit.gameObject) return " (nothing takes a press there)";
    for (engine::GameObject* g = hit.gameObject.get(); g; g = g->parent())
        if (g->GetComponent<UIObjectCell>()) return {};
    return " (covered by '" + hit.gameObject->name() + "')";
}

engine::RectTransform* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, engine::Vector2 pos, engine::Vector2 size) {
    auto* rect = engine::RectTransform::Create(name, parent);
    rect->SetLayout(anchorMin, anchorMax, pos, size);
    return rect;
}

engine::Image* Picture(engine::RectTransform* rect, const std::string& sprite, bool raycast) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = raycast;
    return image;
}

}  // namespace

FieldScreen::FieldScreen() = default;
FieldScreen::~FieldScreen() = default;

FieldScreen* FieldScreen::Instance() { return engine::Runtime::HasCurrent() ? TheSlot().instance.get() : nullptr; }

void FieldScreen::BuildScene(engine::Scene& scene) {
    if (!GameDataController::HasInstance()) {
        engine::Log::Error("FieldScreen -> BuildScene -> no game mode is set up");
        return;
    }
    engine::GameObject::CreateInScene("FieldScreen", scene)->AddComponent<FieldScreen>();
}

FieldScreen* FieldScreen::OpenNow(EGameMode gameMode, engine::Scene& scene) {
    // The old visit ends (and saves) before the mode switch, as the field screen closes first.
    if (auto* open = Instance()) {
        open->Close();
        engine::GameObject::Destroy(open->gameObject());
    }
    GameDataController::InitGameDataWithGameMode(gameMode);
    if (!GameDataController::HasInstance()) {
        engine::Log::Error("FieldScreen -> OpenNow -> no game state for '{0}'", engine::EnumToString(gameMode));
        return nullptr;
    }
    return engine::GameObject::CreateInScene("FieldScreen", scene)->AddComponent<FieldScreen>();
}

void FieldScreen::Awake() {
    TheSlot().instance = engine::Ref<FieldScreen>(this);
    Build();
}

void FieldScreen::Build() {
    // The field screen builds its rules object from the current mode's parts when it is created.
    auto* store = GameDataController::GameFieldDataController();
    auto* backpack = GameDataController::BackpackDataController();
    auto* bundle = GameDataController::GameConfigModel();
    if (!store || !bundle) {
        engine::Log::Error("FieldScreen -> Build -> the current game mode has no field");
        return;
    }
    _fieldController = std::make_unique<FieldController>(store, backpack, bundle);
    engine::EventSystem::Instance();  // pointer input reaches the views through it
    BuildLayout();
    if (!_fieldView) return;
    _fieldView->Initialize(_fieldController.get());
    _passiveHint = std::make_unique<PassiveHintController>();
    _fieldView->SetPassiveHintController(_passiveHint.get());
    _passiveHint->Initialize(store, _fieldView.get());
    // The backpack opens with its tutorial step, and only in the default game.
    _fieldView->SetActiveBackpack(TutorialData::IsDoneTutorialStep(ETutorialStep::S11_backpack) &&
                                  GameDataController::GameMode() == EGameMode::Default);
}

void FieldScreen::BuildLayout() {
    using namespace layout;
    engine::GameObject* host = gameObject();

    auto* cameraGo = engine::GameObject::Create("UICamera", host);
    cameraGo->transform()->set_localPosition({0, 0, kCameraZ});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kCameraSize;
    cameraGo->AddComponent<CameraItem>()->Setup(camera, CamerasController::ECameraType::UI);
    _uiCamera = engine::Ref<engine::Camera>(camera);

    auto* canvasRect = engine::RectTransform::Create("Canvas", host);
    engine::GameObject* root = canvasRect->gameObject();
    _canvasRoot = engine::Ref<engine::GameObject>(root);
    root->SetActive(false);  // filled before it wakes
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Ref<engine::Camera>(camera);
    canvas->planeDistance = kPlaneDistance;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = kReference;
    scaler->matchWidthOrHeight = 0.5f;

    Picture(Box("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "field_background", false);

    const engine::Vector2 boardSize{FieldController::Width * kCellPitch + 2 * kBoardPadding,
                                    FieldController::Height * kCellPitch + 2 * kBoardPadding};
    auto* board = Box("Board", root, {0.5f, 0.5f}, {0.5f, 0.5f}, kBoardCentre, boardSize);
    Picture(board, "field_board", false);
    _board = engine::Ref<engine::RectTransform>(board);

    // Anchors in slot order: slot i is column i mod 7, row i div 7, row 0 at the top.
    auto* grid = Box("Cells", board->gameObject(), {0, 0}, {1, 1}, {0, 0}, {-2 * kBoardPadding, -2 * kBoardPadding});
    std::vector<engine::Ref<engine::RectTransform>> anchors;
    anchors.reserve(FieldController::Capacity);
    for (int i = 0; i < FieldController::Capacity; ++i) {
        const int column = FieldController::CollumnByIndex(i), row = FieldController::RowByIndex(i);
        const engine::Vector2 pos{(column + 0.5f) * kCellPitch, -(row + 0.5f) * kCellPitch};
        auto* cell = Box("Cell_" + std::to_string(column) + "_" + std::to_string(row), grid->gameObject(), {0, 1},
                         {0, 1}, pos, {kTileSize, kTileSize});
        Picture(cell, (column + row) % 2 == 0 ? kTileLight : kTileDark, false);
        anchors.emplace_back(cell);
    }

    auto* views = Box("ObjectCells", board->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* selection = Box("Selection", board->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kSelectionSize);
    Picture(selection, "field_selection", false);

    auto* infoPlace = Box("InfoPanelPlace", root, {0, 0}, {1, 0}, {0, kInfoPlaceHeight / 2}, {0, kInfoPlaceHeight});
    auto* rewardPlace = Box("RewardQueuePlace", root, {0, 1}, {0, 1}, kRewardQueuePos, kRewardQueueSize);

    auto* templates = engine::GameObject::Create("Templates", root);
    templates->AddComponent<engine::RectTransform>();
    UIObjectCell* cellTemplate = UIObjectCell::BuildTemplate(templates, kViewSize);

    // The strips place themselves against the laid-out board.
    root->SetActive(true);
    engine::CanvasUpdateRegistry::Instance().PerformLayout();

    UIObjectInfoPanel* panel = UIObjectInfoPanel::Build(infoPlace->gameObject());
    UIBackPackButton* backpack = UIBackPackButton::Build(root, board);
    UIRewardQueueController* rewards = UIRewardQueueController::Build(rewardPlace->gameObject());

    // Dragged views are drawn above everything else of the screen.
    auto* drag = Box("DragLayer", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});

    auto* view = root->AddComponent<UIFieldController>();
    view->_canvasRect = engine::Ref<engine::RectTransform>(canvasRect);
    view->_cellsGridParent = engine::Ref<engine::RectTransform>(grid);
    view->_emptyCells = std::move(anchors);
    view->_objectCellsParent = engine::Ref<engine::RectTransform>(views);
    view->_uiObjectCellTemplate = engine::Ref<UIObjectCell>(cellTemplate);
    view->_dragParent = engine::Ref<engine::RectTransform>(drag);
    view->_backPackButton = engine::Ref<UIBackPackButton>(backpack);
    view->_selectionRect = engine::Ref<engine::RectTransform>(selection);
    view->_objectInfoPanel = engine::Ref<UIObjectInfoPanel>(panel);
    view->_sameObjectAnimDistance = kHoverDistance;
    _fieldView = engine::Ref<UIFieldController>(view);
    _infoPanel = engine::Ref<UIObjectInfoPanel>(panel);
    _backPackButton = engine::Ref<UIBackPackButton>(backpack);
    _rewardQueue = engine::Ref<UIRewardQueueController>(rewards);

    if (!cellTemplate) engine::Log::Error("FieldScreen -> BuildLayout -> no object view template");
    // The anchors' world positions are read at once by the views.
    engine::CanvasUpdateRegistry::Instance().PerformLayout();
}

UIFieldController* FieldScreen::FieldView() const { return _fieldView.get(); }
UIObjectInfoPanel* FieldScreen::InfoPanel() const { return _infoPanel.get(); }
UIBackPackButton* FieldScreen::BackPackButton() const { return _backPackButton.get(); }
UIRewardQueueController* FieldScreen::RewardQueue() const { return _rewardQueue.get(); }
engine::RectTransform* FieldScreen::Board() const { return _board.get(); }
engine::Camera* FieldScreen::UICamera() const { return _uiCamera.get(); }

FieldObjectCell* FieldScreen::SelectedObject() const {
    auto* view = _fieldView ? _fieldView->SelectedObject() : nullptr;
    return view ? view->GetFieldObjectCell() : nullptr;
}

bool FieldScreen::CellScreenPoint(int column, int row, engine::Vector2& point) const {
    if (!_fieldView || !GameFieldDataController::CheckRowCol(row, column)) return false;
    const size_t index = static_cast<size_t>(GameFieldDataController::IndexByColRow(column, row));
    const auto& anchors = _fieldView->_emptyCells;
    if (index >= anchors.size() || !anchors[index]) return false;
    engine::CanvasUpdateRegistry::Instance().PerformLayout();
    point = engine::RectTransformUtility::GetScreenRect(anchors[index].get()).center();
    return true;
}

void FieldScreen::PushPointer(int kind, engine::Vector2 point) const {
    engine::PointerInput in;
    in.kind = static_cast<engine::PointerEventKind>(kind);
    in.position = point;
    engine::Runtime::Current().Service<engine::InputQueue>().pointers.push_back(in);
}

bool FieldScreen::Covered(engine::Vector2 point) const {
    engine::RaycastResult hit;
    if (!engine::GraphicRaycaster::Raycast(point, hit) || !hit.gameObject) return false;
    for (engine::GameObject* g = hit.gameObject.get(); g; g = g->parent())
        if (g == _canvasRoot.get()) return false;
    return true;
}

bool FieldScreen::WaitUncovered(engine::Vector2 point, const FrameStep& frame) {
    engine::Ref<FieldScreen> self(this);
    for (int i = 0; i < MaxCoveredFrames && Covered(point); ++i)
        if (!frame() || !self) return false;
    return true;
}

bool FieldScreen::TapCell(int column, int row, const FrameStep& frame, std::string& what) {
    if (!_fieldController || !_fieldView) {
        what = "no field";
        return false;
    }
    engine::Vector2 point;
    if (!CellScreenPoint(column, row, point)) {
        what = "no cell";
        return false;
    }
    auto* store = _fieldController->GameFieldDataController();
    auto cell = store ? store->GetObject(column, row) : nullptr;
    // What the tap is going to mean, said before the finger lands.
    if (!cell) what = "empty slot";
    else if (SelectedObject() == cell.get()) what = "activate " + cell->Id;
    else if (!cell->Available) what = "unavailable " + cell->Id;
    else what = "select " + cell->Id;
    const bool selecting = cell && cell->Available && SelectedObject() != cell.get();
    // A finger waits for the splash or popup over the field to go.
    if (!WaitUncovered(point, frame)) return false;

    engine::Ref<FieldScreen> self(this);
    PushPointer(static_cast<int>(engine::PointerEventKind::Down), point);
    if (!frame() || !self) return false;
    PushPointer(static_cast<int>(engine::PointerEventKind::Up), point);
    if (!frame() || !self) return false;
    if (selecting && SelectedObject() != cell.get()) {
        what = "missed " + cell->Id + CoveredBy(point);
        return false;
    }
    return cell && cell->Available;
}

bool FieldScreen::Drag(int c1, int r1, int c2, int r2, const FrameStep& frame, std::string& what) {
    if (!_fieldController || !_fieldView) {
        what = "no field";
        return false;
    }
    engine::Vector2 from, to;
    if (!CellScreenPoint(c1, r1, from) || !CellScreenPoint(c2, r2, to)) {
        what = "no cell";
        return false;
    }
    auto* store = _fieldController->GameFieldDataController();
    auto cell = store ? store->GetObject(c1, r1) : nullptr;
    if (!cell) what = "empty slot";
    else if (!cell->ActiveAndAvailbale()) what = "not draggable " + cell->Id;
    else what = "drop " + cell->Id;

    // The rules report a merge or a feed; the field view then selects the absorbing object.
    std::string mergedInto;
    bool merged = false;
    int token = 0;
    FieldController::OnMergeOrUnlockObject().Add(&token, [&](FieldObjectCell* target) {
        merged = true;
        mergedInto = target ? target->Id : std::string();
    });
    // The screen may close while the frames run; nothing of it is touched after that.
    engine::Ref<FieldScreen> self(this);
    if (!WaitUncovered(from, frame)) {
        FieldController::OnMergeOrUnlockObject().Remove(&token);
        return false;
    }
    PushPointer(static_cast<int>(engine::PointerEventKind::Down), from);
    bool ok = frame() && self;
    // The drag starts once the finger has moved past the event system's threshold, as a finger's
    // would; a drop on its own slot swings out and back, or the event system would see a tap.
    std::vector<engine::Vector2> path;
    const engine::Vector2 span = c1 == c2 && r1 == r2 ? engine::Vector2{kOwnSlotDetour, 0} : to - from;
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    const float start = static_cast<float>(engine::EventSystem::Instance().pixelDragThreshold) + 2;
    path.push_back(from + span * (std::min(start, length) / length));
    if (c1 == c2 && r1 == r2) {
        path.push_back(from + span);
        path.push_back(from);
    } else {
        for (int step = 1; step <= DragSteps; ++step) path.push_back(from + span * (static_cast<float>(step) / DragSteps));
    }
    bool picked = false;
    for (size_t i = 0; ok && i < path.size(); ++i) {
        PushPointer(static_cast<int>(engine::PointerEventKind::Move), path[i]);
        ok = frame() && self;
        UIObjectCell* view = ok && cell ? _fieldView->FindUICellByData(cell.get()) : nullptr;
        picked = picked || (view && view->Dragging());
    }
    if (ok) {
        PushPointer(static_cast<int>(engine::PointerEventKind::Up), to);
        ok = frame() && self;
    }
    FieldController::OnMergeOrUnlockObject().Remove(&token);
    if (!ok || !cell || !cell->ActiveAndAvailbale()) return false;
    if (merged) what = "merge into " + mergedInto;
    else if (!picked) what = "missed " + cell->Id + CoveredBy(from);
    return true;
}

void FieldScreen::SaveGameData() {
    auto* store = GameDataController::GameFieldDataController();
    if (!store) return;
    store->LastActiveDate = TimeController::GetCurrentTime();
    GameDataController::SaveData(false);
    store->LastActiveDate = TimeController::GetCurrentTime();
    GameDataController::SaveData(true);
    if (_passiveHint) _passiveHint->SaveOnExit();
}

void FieldScreen::OnApplicationPause(bool paused) {
    if (paused && _fieldController) SaveGameData();
}

void FieldScreen::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && _fieldController) SaveGameData();
}

void FieldScreen::OnApplicationQuit() { Close(); }

void FieldScreen::OnDestroy() { Close(); }

void FieldScreen::Close() {
    if (_closed) return;
    _closed = true;
    if (TheSlot().instance.get() == this) TheSlot().instance = {};
    if (!_fieldController) return;
    // The view lets go of the rules and the hint before they go.
    if (_fieldView) {
        _fieldView->SetPassiveHintController(nullptr);
        _fieldView->Detach();
    }
    _fieldController->Reset();
    SaveGameData();
    if (_passiveHint) _passiveHint->Destroy();
    _passiveHint.reset();
    _fieldController.reset();
}

void FieldScreen::RegisterScriptCommands(engine::Runtime& runtime) {
    auto& commands = engine::ScriptCommands::Of(runtime);
    commands.Register<CellArgs>(
        "tap-cell", "tap-cell C R",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<CellArgs> {
            if (!engine::ScriptCommands::ExpectCount(w, 2, e)) return std::nullopt;
            auto c = Coord(w[0], true, e);
            auto r = c ? Coord(w[1], false, e) : std::nullopt;
            if (!c || !r) return std::nullopt;
            return CellArgs{*c, *r};
        },
        [](engine::ScriptContext& context, const CellArgs& a) {
            auto* field = Instance();
            if (!field) return NoField();
            std::string what;
            bool stopped = false;
            field->TapCell(a.column, a.row, [&] { return (stopped = !context.Frame()) == false; }, what);
            engine::Log::Info("Script -> tap-cell {0} {1} -> {2}", a.column, a.row, what);
            if (stopped) return engine::ScriptResult::Quit(context.StopReason());
            return engine::ScriptResult::Next();
        });
    commands.Register<DragArgs>(
        "drag", "drag C1 R1 C2 R2",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<DragArgs> {
            if (!engine::ScriptCommands::ExpectCount(w, 4, e)) return std::nullopt;
            DragArgs a;
            int* out[] = {&a.c1, &a.r1, &a.c2, &a.r2};
            for (int i = 0; i < 4; ++i) {
                auto v = Coord(w[static_cast<size_t>(i)], i % 2 == 0, e);
                if (!v) return std::nullopt;
                *out[i] = *v;
            }
            return a;
        },
        [](engine::ScriptContext& context, const DragArgs& a) {
            auto* field = Instance();
            if (!field) return NoField();
            std::string what;
            bool stopped = false;
            field->Drag(a.c1, a.r1, a.c2, a.r2, [&] { return (stopped = !context.Frame()) == false; }, what);
            engine::Log::Info("Script -> drag {0} {1} {2} {3} -> {4}", a.c1, a.r1, a.c2, a.r2, what);
            if (stopped) return engine::ScriptResult::Quit(context.StopReason());
            return engine::ScriptResult::Next();
        });
}

}  // namespace game
