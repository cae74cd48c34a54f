#pragma once
// The field screen of one visit: it owns the field rules object of the current game mode, the idle
// hint and the saves (on pause, focus loss, quit and when it goes away), and builds the portrait
// layout the field view works in: a 7x9 board of cell anchors, the object views' layer, a drag layer
// above everything, the selection frame, the info panel under the field, the backpack strip and the
// reward-queue button, on a canvas of the interface camera. "L4_Gameplay" builds it for the current
// game mode; the game screen shell posts GameEnable once it is in place.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/EGameMode.h"

namespace engine {
class Camera;
class Runtime;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

class FieldController;
class FieldObjectCell;
class PassiveHintController;
class UIBackPackButton;
class UIFieldController;
class UIObjectInfoPanel;
class UIRewardQueueController;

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

    FieldController* Rules() const { return _fieldController.get(); }
    UIFieldController* FieldView() const;
    PassiveHintController* PassiveHint() const { return _passiveHint.get(); }
    UIObjectInfoPanel* InfoPanel() const;
    UIBackPackButton* BackPackButton() const;
    UIRewardQueueController* RewardQueue() const;
    engine::RectTransform* Board() const;
    engine::Camera* UICamera() const;
    // The object of the selected view, or null.
    FieldObjectCell* SelectedObject() const;

    // The screen point (pixels, origin top-left, y down) of a slot's anchor; false without one.
    bool CellScreenPoint(int column, int row, engine::Vector2& point) const;

    // Runs one frame; false when the run must stop.
    using FrameStep = std::function<bool()>;
    // A finger's tap on slot (column, row) through the input queue; `what` says what happened.
    bool TapCell(int column, int row, const FrameStep& frame, std::string& what);
    // A finger's drag from slot (c1, r1) to slot (c2, r2): press, moves over several frames, release.
    bool Drag(int c1, int r1, int c2, int r2, const FrameStep& frame, std::string& what);

    // The field screen's save: stamps the field's last active time, then the throttled save twice
    // (normal and pause limits); the idle hint keeps its count.
    void SaveGameData();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // Registers the script commands `tap-cell C R` and `drag C1 R1 C2 R2`.
    static void RegisterScriptCommands(engine::Runtime& runtime);

    static constexpr int DragSteps = 8;
    static constexpr int MaxCoveredFrames = 600;

private:
    void Build();
    void BuildLayout();
    void Close();
    void PushPointer(int kind, engine::Vector2 point) const;
    // Something above the field (a splash, a popup) takes presses at `point`.
    bool Covered(engine::Vector2 point) const;
    // Runs frames while `point` is covered, for a few seconds at most; false when the run must stop.
    bool WaitUncovered(engine::Vector2 point, const FrameStep& frame);

    std::unique_ptr<FieldController> _fieldController;
    std::unique_ptr<PassiveHintController> _passiveHint;
    engine::Ref<UIFieldController> _fieldView;
    engine::Ref<UIObjectInfoPanel> _infoPanel;
    engine::Ref<UIBackPackButton> _backPackButton;
    engine::Ref<UIRewardQueueController> _rewardQueue;
    engine::Ref<engine::RectTransform> _board;
    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::GameObject> _canvasRoot;
    bool _closed = false;
};

}  // namespace game
