#pragma once
// The developer overlay: one per process, kept across scenes, inactive for ordinary players. Active
// and closed it shows a small open button with the balance name and the build version; open, a
// scrollable panel with its own controls, the group tabs and the panels registered for the tab.
// Panels are draw callbacks kept per group under the registrant's key, in registration order.
// Release builds make no overlay: Instance() answers null, so every caller's use is a no-op.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/dev/EDevGroup.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace game {

class DevOverlayContext;

class GUIDevController : public SceneComponentSingleton<GUIDevController> {
public:
    using DevMethod = std::function<void()>;
    // One action: `name` is what scripts say, `label` what the overlay's button shows; `enabled`
    // (when set) answers whether it can run now, as the button is greyed out otherwise.
    struct DevAction {
        std::string name;
        std::string label;
        DevMethod run;
        std::function<bool()> enabled;
    };

    static constexpr float NativeWidth = 400, NativeHeight = 600;
    static constexpr float PanelWidth = 350, PanelHeight = 600;
    static constexpr const char* GUI_SKIN_PATH = "GUI/DebugSkin";

    GUIDevController();
    ~GUIDevController() override;

    void OnWake() override;

    // A key already present keeps its place and gets the new callback.
    void AddDevMethod(EDevGroup devGroup, const std::string& key, DevMethod callback);
    void RemoveDevMethod(EDevGroup devGroup, const std::string& key);

    bool HasDevMethod(EDevGroup devGroup, const std::string& key) const;
    // The group's keys in registration order.
    std::vector<std::string> DevKeys(EDevGroup devGroup) const;
    // Draws the group's callbacks as one pass does.
    void DrawDevActions(EDevGroup devGroup);

    // Named actions, drawn as buttons of their group after its panels. An action of the same name
    // is replaced in place.
    void AddDevAction(EDevGroup devGroup, DevAction action);
    void RemoveDevAction(const std::string& name);
    const DevAction* FindDevAction(const std::string& name) const;
    // The group's action names in registration order.
    std::vector<std::string> DevActionNames(EDevGroup devGroup) const;
    // Runs the named action; false, with `why`, when there is none of that name or it is off now.
    bool RunDevAction(const std::string& name, std::string& why);

    // A toggle header: answers whether it was clicked in this pass.
    static bool Toggle(const std::string& label, bool value);

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool value);
    // Whether the panel is open; swiping between field and location waits while it is.
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool value);

    EDevGroup CurrentGroup() const { return _currentGroup; }
    void SelectGroup(EDevGroup group);
    const std::string& Version() const { return _version; }

    // The pass of one frame (the frame's end calls it): input, drawing, the picture.
    void DrawOverlay();
    // Passes drawn so far (script commands wait for the next one).
    long long PassCount() const { return _passes; }
    // The log console and the ad stand-in's status window.
    bool IsConsoleOpen() const { return _consoleOpen; }
    void SetConsoleOpen(bool open) { _consoleOpen = open; }
    bool IsMediationDebuggerOpen() const { return _mediationOpen; }
    void SetMediationDebuggerOpen(bool open) { _mediationOpen = open; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void BuildCanvas();
    void DrawOpenButton();
    void DrawPanel();
    void DrawDev();
    void DrawConsole();
    void DrawMediationDebugger();
    void ApplySkin();

    engine::GameObject* _devCanvasPanel = nullptr;
    engine::Canvas* _devCanvas = nullptr;
    engine::Vector2 _openButtonSize{80, 30};
    float _buttonPosX = 0, _buttonPosY = 125;
    bool _isActive = false;
    std::string _version;
    bool _isVisible = false;
    using GroupMethods = std::vector<std::pair<std::string, DevMethod>>;
    std::map<EDevGroup, GroupMethods> _devGroupsMethods;
    std::vector<std::pair<EDevGroup, DevAction>> _devActions;
    EDevGroup _currentGroup = EDevGroup::DEV;
    int _currentGroupId = 0;
    std::vector<std::string> _devKeys;
    bool _updateDevMethods = true;
    bool _skinApplied = false;
    bool _consoleOpen = false;
    bool _mediationOpen = false;
    long long _passes = 0;
    int _frameHook = 0;
    std::unique_ptr<DevOverlayContext> _context;
};

}  // namespace game
