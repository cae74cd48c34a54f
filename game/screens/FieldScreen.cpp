#include "game/screens/FieldScreen.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/config/FieldSize.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/UIBackPackButton.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/field/UIObjectInfoPanel.h"
#include "game/field/UIRewardQueueController.h"
#include "game/rewards/UIGameEventRewardButton.h"
#include "game/rewards/UIQuestPanelController.h"
#include "game/screens/CameraItem.h"
#include "game/screens/CamerasController.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIAllQuestButton.h"
#include "game/screens/UIGameManager.h"
#include "game/screens/UISwipeToLocationButton.h"
#include "game/screens/UITimer2Parts.h"
#include "game/screens/UITutorFinger.h"
#include "game/screens/UITutorial.h"

namespace game {

// The layout, in the canvas's 1080x1920 reference units, from the top of the safe area down: the
// top bar (its own canvas), the quest strip, the board with the side buttons beside it, the
// backpack strip and the info panel along the bottom.
namespace layout {
constexpr engine::Vector2 kReference{1080, 1920};
// The interface camera: orthographic, 10 world units tall; the canvas sits this far in front of it.
constexpr float kCameraSize = 5;
constexpr float kCameraZ = -10;
constexpr float kPlaneDistance = 10;
// The top bar's band, kept free here.
constexpr float kTopBarHeight = 170;
// The quest strip's band under it.
constexpr float kQuestStripTop = 172;
constexpr float kQuestStripHeight = 264;
// Board: the field's cells at this pitch, the tiles a little smaller, a frame around them; its top edge
// under the quest strip, its bottom edge over the backpack strip, which sits over the info panel.
constexpr float kCellPitch = 104;
constexpr float kTileSize = 98;
constexpr float kBoardPadding = 12;
constexpr float kBoardTop = 440;
// Object views and the selection frame around the selected one.
constexpr engine::Vector2 kViewSize{94, 94};
constexpr engine::Vector2 kSelectionSize{112, 112};
// Hover of an equal object while one is dragged: about half a cell, in world units.
constexpr float kHoverDistance = 0.25f;
// Under the field: the info panel's place, along the bottom edge.
constexpr float kInfoPlaceHeight = 330;
// Side buttons beside the board: the left column (location, reward queue), the right column
// (quest list or event rewards, shop), from the board's top down.
constexpr float kSideColumnX = 86;
constexpr float kSideButtonSize = 140;
constexpr float kSideFirstY = kBoardTop + 90;
constexpr float kSideStep = 240;
// The next-location panel covers the quest strip.
constexpr engine::Vector2 kNextLocationSize{700, 230};
// Tile colours: a checkerboard of two tints.
constexpr const char* kTileLight = "field_cell_light";
constexpr const char* kTileDark = "field_cell_dark";
}  // namespace layout

namespace {

struct Slot {
    engine::Ref<FieldScreen> instance;
};
Slot& TheSlot() { return engine::Runtime::Current().Singletons().Get<Slot>(); }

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
    if (!GameDataController::GameFieldDataController() || !GameDataController::GameConfigModel()) {
        engine::Log::Error("FieldScreen -> Build -> the current game mode has no field");
        return;
    }
    engine::EventSystem::Instance();  // pointer input reaches the views through it
    BuildLayout();
}

namespace {

// A round side button with an icon; its label under it.
engine::Button* SideButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, const std::string& icon, const std::string& label) {
    using namespace layout;
    auto* button = ScreenBuild::MakeButton(name, parent, anchor, pos, {kSideButtonSize, kSideButtonSize},
                                           "button_round", "", 10);
    ScreenBuild::Picture("Icon", button->gameObject(), {0.5f, 0.5f}, {0, 6}, {88, 88}, icon)->raycastTarget = false;
    auto* caption = ScreenBuild::Box("Caption", button->gameObject(), {0.5f, 0}, {0, -18}, {200, 44});
    ScreenBuild::Label(caption->gameObject(), label, 30, {0.25f, 0.2f, 0.15f, 1});
    return button;
}

// A red count badge at a button's upper right corner: the badge's place, the moving circle and
// its count. Hidden until there is something to count.
struct Badge {
    engine::RectTransform* place = nullptr;
    engine::RectTransform* move = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* text = nullptr;
};
Badge MakeBadge(engine::GameObject* button) {
    constexpr float kSize = 56;
    Badge badge;
    badge.place = ScreenBuild::Box("Badge", button, {1, 1}, {-14, -14}, {kSize, kSize});
    badge.group = badge.place->gameObject()->AddComponent<engine::CanvasGroup>();
    badge.group->blocksRaycasts = false;
    auto* circle = ScreenBuild::Picture("Move", badge.place->gameObject(), {0.5f, 0.5f}, {0, 0}, {kSize, kSize},
                                        "badge_red");
    circle->raycastTarget = false;
    badge.move = circle->rectTransform();
    badge.text = ScreenBuild::Label(circle->gameObject(), "", 34, engine::Color::white());
    return badge;
}

}  // namespace

void FieldScreen::BuildLayout() {
    using namespace layout;
    engine::GameObject* host = gameObject();

    auto* cameraGo = engine::GameObject::Create("UICamera", host);
    cameraGo->transform()->set_localPosition({0, 0, kCameraZ});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    // The field's interface is all canvases: this camera draws nothing of the world.
    camera->cullingMask = 0;
    camera->orthographic = true;
    camera->orthographicSize = kCameraSize;
    cameraGo->AddComponent<CameraItem>()->Setup(camera, CamerasController::ECameraType::UI);
    _uiCamera = engine::Ref<engine::Camera>(camera);

    auto* canvasRect = engine::RectTransform::Create("Canvas", host);
    engine::GameObject* canvasGo = canvasRect->gameObject();
    _canvasRoot = engine::Ref<engine::GameObject>(canvasGo);
    canvasGo->SetActive(false);  // filled before it wakes
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Ref<engine::Camera>(camera);
    canvas->planeDistance = kPlaneDistance;
    auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = kReference;
    scaler->matchWidthOrHeight = 0.5f;

    Picture(Box("Background", canvasGo, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "field_background", false);
    // A plain green backdrop for recording, off unless the developer tools switch it on.
    auto* chromakey = Box("Chromakey", canvasGo, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Picture(chromakey, "", false)->color = {0, 1, 0, 1};
    chromakey->gameObject()->SetActive(false);
    // Everything the player touches stays clear of notches and rounded corners.
    auto* safe = Box("SafeArea", canvasGo, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    safe->gameObject()->AddComponent<engine::SafeArea>();
    engine::GameObject* root = safe->gameObject();

    const engine::Vector2 boardSize{FieldSize::Columns * kCellPitch + 2 * kBoardPadding,
                                    FieldSize::Rows * kCellPitch + 2 * kBoardPadding};
    auto* board = Box("Board", root, {0.5f, 1}, {0.5f, 1}, {0, -kBoardTop - boardSize.y / 2}, boardSize);
    Picture(board, "field_board", false);
    _board = engine::Ref<engine::RectTransform>(board);

    // Anchors in slot order, row 0 at the top.
    auto* grid = Box("Cells", board->gameObject(), {0, 0}, {1, 1}, {0, 0}, {-2 * kBoardPadding, -2 * kBoardPadding});
    std::vector<engine::Ref<engine::RectTransform>> anchors;
    anchors.reserve(FieldSize::Slots);
    for (int i = 0; i < FieldSize::Slots; ++i) {
        const int column = FieldSize::Column(i), row = FieldSize::Row(i);
        const engine::Vector2 pos{(column + 0.5f) * kCellPitch, -(row + 0.5f) * kCellPitch};
        auto* cell = Box("Cell_" + std::to_string(column) + "_" + std::to_string(row), grid->gameObject(), {0, 1},
                         {0, 1}, pos, {kTileSize, kTileSize});
        Picture(cell, (column + row) % 2 == 0 ? kTileLight : kTileDark, false);
        anchors.emplace_back(cell);
    }

    auto* views = Box("ObjectCells", board->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* selection = Box("Selection", board->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kSelectionSize);
    Picture(selection, "field_selection", false);

    auto* stripPlace = Box("QuestStripPlace", root, {0, 1}, {1, 1}, {0, -kQuestStripTop - kQuestStripHeight / 2},
                           {0, kQuestStripHeight});
    auto* infoPlace = Box("InfoPanelPlace", root, {0, 0}, {1, 0}, {0, kInfoPlaceHeight / 2}, {0, kInfoPlaceHeight});

    // The side columns beside the board.
    const auto sideY = [](int slot) { return -kSideFirstY - slot * kSideStep; };
    // In an event game the same button leads back to the default game.
    const bool eventGame = GameDataController::GameMode() != EGameMode::Default;
    auto* swipe = SideButton("SwipeToLocationButton", root, {0, 1}, {kSideColumnX, sideY(0)}, "map",
                             eventGame ? "Back" : "Map");
    auto* rewardPlace = Box("RewardQueuePlace", root, {0, 1}, {0, 1}, {kSideColumnX, sideY(1)},
                            {kSideButtonSize, kSideButtonSize});
    auto* quests = SideButton("AllQuestButton", root, {1, 1}, {-kSideColumnX, sideY(0)}, "quest", "Quests");
    auto* event = SideButton("EventRewardButton", root, {1, 1}, {-kSideColumnX, sideY(0)}, "event_vorazadever",
                             "Event");
    auto* shop = SideButton("ShopButton", root, {1, 1}, {-kSideColumnX, sideY(1)}, "shop", "Shop");

    auto* templates = engine::GameObject::Create("Templates", root);
    templates->AddComponent<engine::RectTransform>();
    UIObjectCell* cellTemplate = UIObjectCell::BuildTemplate(templates, kViewSize);

    // The strips place themselves against the laid-out board.
    canvasGo->SetActive(true);
    engine::CanvasUpdateRegistry::Instance().PerformLayout();

    UIQuestPanelController* questStrip = UIQuestPanelController::Build(stripPlace->gameObject());
    if (auto* stripRect = engine::RectTransform::Of(questStrip->gameObject()))
        stripRect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    UIObjectInfoPanel* panel = UIObjectInfoPanel::Build(infoPlace->gameObject());
    UIBackPackButton* backpack = UIBackPackButton::Build(root, board);
    UIRewardQueueController* rewards = UIRewardQueueController::Build(rewardPlace->gameObject());

    // The next-location panel over the quest strip, once the location is fully renovated.
    auto* nextPanel = Box("NextLocationPanel", root, {0.5f, 1}, {0.5f, 1},
                          {0, -kQuestStripTop - kQuestStripHeight / 2}, kNextLocationSize);
    Picture(nextPanel, "panel", true);
    auto* nextImage = ScreenBuild::Picture("Image", nextPanel->gameObject(), {0, 0.5f}, {130, 0}, {200, 200},
                                           "greenhouse01");
    nextImage->raycastTarget = false;
    auto* nextButton = ScreenBuild::MakeButton("NextLocationButton", nextPanel->gameObject(), {1, 0.5f}, {-200, 0},
                                               {330, 120}, "button_green", "Next location", 40);
    nextPanel->gameObject()->SetActive(false);

    // Dragged views are drawn above everything else of the screen.
    auto* drag = Box("DragLayer", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});

    auto* view = canvasGo->AddComponent<UIFieldController>();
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

    // The quest list's button, counting the quests that can be completed.
    quests->gameObject()->SetActive(false);
    Badge questBadge = MakeBadge(quests->gameObject());
    questBadge.place->gameObject()->SetActive(false);
    questBadge.group->alpha = 1;
    auto* allQuests = quests->gameObject()->AddComponent<UIAllQuestButton>();
    allQuests->_button = engine::Ref<engine::Button>(quests);
    allQuests->_notificationPanel = engine::Ref<engine::GameObject>(questBadge.place->gameObject());
    allQuests->_notificationCanvasGroup = engine::Ref<engine::CanvasGroup>(questBadge.group);
    allQuests->_countText = engine::Ref<engine::Text>(questBadge.text);
    quests->gameObject()->SetActive(true);
    _allQuestButton = engine::Ref<UIAllQuestButton>(allQuests);

    // The button to the location; its badge bounces while location quests can be completed.
    swipe->gameObject()->SetActive(false);
    Badge swipeBadge = MakeBadge(swipe->gameObject());
    swipeBadge.group->alpha = 0;
    auto* toLocation = swipe->gameObject()->AddComponent<UISwipeToLocationButton>();
    toLocation->_button = engine::Ref<engine::Button>(swipe);
    toLocation->_allQuestButton = engine::Ref<UIAllQuestButton>(allQuests);
    toLocation->_icon = engine::Ref<engine::Image>(swipe->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>());
    toLocation->_defaultGameSprite = "map";
    toLocation->_livaopsGameSprite = "arrow_left";
    toLocation->_notificationRectTransform = engine::Ref<engine::RectTransform>(swipeBadge.place);
    toLocation->_notificationMoveRectTransform = engine::Ref<engine::RectTransform>(swipeBadge.move);
    toLocation->_notificationCanvasGroup = engine::Ref<engine::CanvasGroup>(swipeBadge.group);
    toLocation->_notificationText = engine::Ref<engine::Text>(swipeBadge.text);
    swipe->gameObject()->SetActive(true);
    _swipeButton = engine::Ref<UISwipeToLocationButton>(toLocation);

    // The event button counts down to the event's end under its caption.
    event->gameObject()->SetActive(false);
    auto* timerBox = ScreenBuild::Box("Timer", event->gameObject(), {0.5f, 0}, {0, -58}, {220, 40});
    auto* timerText = ScreenBuild::Label(timerBox->gameObject(), "", 28, {0.6f, 0.15f, 0.1f, 1});
    auto* timerLocalize = timerBox->gameObject()->AddComponent<LocalizationParamsManager>();
    timerLocalize->target = engine::Ref<engine::Text>(timerText);
    auto* timer = timerBox->gameObject()->AddComponent<UITimer2Parts>();
    timer->_timerLocalize = engine::Ref<LocalizationParamsManager>(timerLocalize);
    timer->_timerText = engine::Ref<LocalizationParamsManager>(timerLocalize);
    auto* eventButton = event->gameObject()->AddComponent<UIGameEventRewardButton>();
    eventButton->_button = engine::Ref<engine::Button>(event);
    eventButton->_timer2Parts = engine::Ref<UITimer2Parts>(timer);
    _eventButton = engine::Ref<UIGameEventRewardButton>(eventButton);
    _shopButton = engine::Ref<engine::Button>(shop);
    _nextLocationPanel = engine::Ref<engine::GameObject>(nextPanel->gameObject());

    // The fingers the tutorial points with.
    UITutorFinger* shopFinger = UITutorFinger::Build(shop->gameObject());
    UITutorFinger* locationFinger = UITutorFinger::Build(swipe->gameObject());
    // The tutorial's fingers over everything else of the screen; they take no input.
    UITutorial* tutorial = UITutorial::Build(root, view, locationFinger);
    _tutorial = engine::Ref<UITutorial>(tutorial);

    // The anchors' world positions are read at once by the views.
    engine::CanvasUpdateRegistry::Instance().PerformLayout();

    // The view switch turns this canvas off while the location is shown; the map button is its.
    if (auto* screens = GameScreenManager::Instance()) screens->BindFieldInterface(canvas, toLocation);

    // The shell goes on last, over the finished layout.
    auto* shellGo = engine::GameObject::Create("UIGameManager", host);
    shellGo->SetActive(false);
    auto* shell = shellGo->AddComponent<UIGameManager>();
    shell->_mainSceneObject = _canvasRoot;
    shell->_uiFieldController = _fieldView;
    shell->_uiQuestPanelController = engine::Ref<UIQuestPanelController>(questStrip);
    shell->_uiRewardQueueController = _rewardQueue;
    shell->_uiObjectInfoPanel = _infoPanel;
    shell->_shopButton = _shopButton;
    shell->_eventGameRewardsButton = _eventButton;
    shell->_uiAllQuestButton = _allQuestButton;
    shell->_locs_sprites = {"greenhouse06", "workshop06", "ac_foodhouse06"};
    shell->_nextLocImage = engine::Ref<engine::Image>(nextImage);
    shell->_nextLocationButton = engine::Ref<engine::Button>(nextButton);
    shell->_nextLocationPanel = _nextLocationPanel;
    shell->_uiTutorFingerToLoc = engine::Ref<UITutorFinger>(locationFinger);
    shell->_shopTutorialFinger = engine::Ref<UITutorFinger>(shopFinger);
    shell->_chromokeyObject = engine::Ref<engine::GameObject>(chromakey->gameObject());
    shell->_turnOffUIObjects = {engine::Ref<engine::GameObject>(stripPlace->gameObject()),
                                engine::Ref<engine::GameObject>(infoPlace->gameObject())};
    _manager = engine::Ref<UIGameManager>(shell);
    shellGo->SetActive(true);
}

UIGameManager* FieldScreen::Manager() const { return _manager.get(); }
FieldController* FieldScreen::Rules() const { return _manager ? _manager->GetFieldController() : nullptr; }
PassiveHintController* FieldScreen::PassiveHint() const {
    return _manager ? _manager->GetPassiveHintController() : nullptr;
}
UIQuestPanelController* FieldScreen::QuestPanel() const { return _manager ? _manager->QuestPanelController() : nullptr; }
UIFieldController* FieldScreen::FieldView() const { return _fieldView.get(); }
UISwipeToLocationButton* FieldScreen::SwipeToLocationButton() const { return _swipeButton.get(); }
UIAllQuestButton* FieldScreen::AllQuestButton() const { return _allQuestButton.get(); }
UIGameEventRewardButton* FieldScreen::EventRewardButton() const { return _eventButton.get(); }
engine::Button* FieldScreen::ShopButton() const { return _shopButton.get(); }
engine::GameObject* FieldScreen::NextLocationPanel() const { return _nextLocationPanel.get(); }
UIObjectInfoPanel* FieldScreen::InfoPanel() const { return _infoPanel.get(); }
UIBackPackButton* FieldScreen::BackPackButton() const { return _backPackButton.get(); }
UIRewardQueueController* FieldScreen::RewardQueue() const { return _rewardQueue.get(); }
engine::RectTransform* FieldScreen::Board() const { return _board.get(); }
engine::Camera* FieldScreen::UICamera() const { return _uiCamera.get(); }
UITutorial* FieldScreen::Tutorial() const { return _tutorial.get(); }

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

void FieldScreen::SaveGameData() {
    if (auto* shell = _manager.get()) shell->SaveGameData();
}

void FieldScreen::OnDestroy() { Close(); }

void FieldScreen::Close() {
    if (_closed) return;
    _closed = true;
    if (TheSlot().instance.get() == this) TheSlot().instance = {};
    if (auto* shell = _manager.get()) shell->Close();
}

}  // namespace game
