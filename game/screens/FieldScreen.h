#pragma once
// The field screen's scene: the portrait layout the field view works in (the board of cell
// anchors, the object views' layer, a drag layer above everything, the selection frame), the quest
// strip, the side buttons, the next-location panel, the info panel, the backpack strip and the
// reward-queue button, on a canvas of the interface camera; and the shell (UIGameManager) over
// them, which owns the visit's rules object, the idle hint and the saves. "L4_Gameplay" builds it
// for the current game mode. Scripts and tests tap and drag on it through FieldScriptCommands.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/EGameMode.h"

namespace engine {
class Button;
class Camera;
class Runtime;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

class FieldController;
class FieldObjectCell;
class PassiveHintController;
class UIAllQuestButton;
class UIBackPackButton;
class UIFieldController;
class UIGameEventRewardButton;
class UIGameManager;
class UIObjectInfoPanel;
class UIQuestPanelController;
class UIRewardQueueController;
class UISwipeToLocationButton;
class UITutorial;

class FieldScreen : public engine::Component {
public:
    FieldScreen();
    ~FieldScreen() override;

    // The open field, or null.
    static FieldScreen* Instance();

    // The "L4_Gameplay" builder's part: the field of the current game mode, when there is one.
    static void BuildScene(engine::Scene& scene);
    // The same without waiting, for tests whose configuration is already loaded.
    static FieldScreen* OpenNow(EGameMode gameMode, engine::Scene& scene);

    UIGameManager* Manager() const;
    FieldController* Rules() const;
    UIFieldController* FieldView() const;
    PassiveHintController* PassiveHint() const;
    UIObjectInfoPanel* InfoPanel() const;
    UIQuestPanelController* QuestPanel() const;
    UISwipeToLocationButton* SwipeToLocationButton() const;
    UIAllQuestButton* AllQuestButton() const;
    UIGameEventRewardButton* EventRewardButton() const;
    engine::Button* ShopButton() const;
    engine::GameObject* NextLocationPanel() const;
    UIBackPackButton* BackPackButton() const;
    UIRewardQueueController* RewardQueue() const;
    engine::RectTransform* Board() const;
    engine::Camera* UICamera() const;
    // The tutorial's finger overlay.
    UITutorial* Tutorial() const;
    // The object of the selected view, or null.
    FieldObjectCell* SelectedObject() const;

    // The root of the screen's canvas: a press that lands under it lands on the field screen.
    engine::GameObject* CanvasRoot() const { return _canvasRoot.get(); }
    // The screen point (pixels, origin top-left, y down) of a slot's anchor; false without one.
    bool CellScreenPoint(int column, int row, engine::Vector2& point) const;

    // The shell's save (see UIGameManager::SaveGameData).
    void SaveGameData();

    void Awake() override;
    void OnDestroy() override;

private:
    void BuildLayout();
    void Close();

    engine::Ref<UIGameManager> _manager;
    engine::Ref<UIFieldController> _fieldView;
    engine::Ref<UIObjectInfoPanel> _infoPanel;
    engine::Ref<UIBackPackButton> _backPackButton;
    engine::Ref<UIRewardQueueController> _rewardQueue;
    engine::Ref<engine::RectTransform> _board;
    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<UITutorial> _tutorial;
    engine::Ref<engine::GameObject> _canvasRoot;
    engine::Ref<UISwipeToLocationButton> _swipeButton;
    engine::Ref<UIAllQuestButton> _allQuestButton;
    engine::Ref<UIGameEventRewardButton> _eventButton;
    engine::Ref<engine::Button> _shopButton;
    engine::Ref<engine::GameObject> _nextLocationPanel;
    bool _closed = false;
};

}  // namespace game
