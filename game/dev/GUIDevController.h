#pragma once
// Stand-in: the developer overlay's registry of panels: draw callbacks kept per group under the
// registrant's key, in registration order, and named actions (a button each in the overlay,
// `dev-action NAME` in a play script). The overlay's drawing arrives with its own work; until then
// it only keeps the registrations, so screens and panels can register and go away safely. It lives
// for the whole run.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/core/SceneComponentSingleton.h"
#include "game/dev/EDevGroup.h"

namespace game {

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

    void OnWake() override;

    // A key already present keeps its place and gets the new callback.
    void AddDevMethod(EDevGroup devGroup, const std::string& key, DevMethod callback);
    void RemoveDevMethod(EDevGroup devGroup, const std::string& key);

    bool HasDevMethod(EDevGroup devGroup, const std::string& key) const;
    // The group's keys in drawing order.
    std::vector<std::string> DevKeys(EDevGroup devGroup) const;
    // Runs the group's callbacks in order, as one drawing pass does.
    void DrawDevActions(EDevGroup devGroup);

    // An action of the same name is replaced in place.
    void AddDevAction(EDevGroup devGroup, DevAction action);
    void RemoveDevAction(const std::string& name);
    const DevAction* FindDevAction(const std::string& name) const;
    // The group's action names in registration order.
    std::vector<std::string> DevActionNames(EDevGroup devGroup) const;
    // Runs the named action; false, with `why`, when there is none of that name or it is off now.
    bool RunDevAction(const std::string& name, std::string& why);

    // The overlay's toggle: answers whether it was clicked in this pass. Nothing is drawn yet, so
    // it is never clicked.
    static bool Toggle(const std::string& label, bool value);

    // Whether the panel is open; swiping between field and location waits while it is.
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool value) { _isVisible = value; }

private:
    bool _isVisible = false;
    using GroupMethods = std::vector<std::pair<std::string, DevMethod>>;
    std::map<EDevGroup, GroupMethods> _devGroupsMethods;
    std::vector<std::pair<EDevGroup, DevAction>> _devActions;
};

}  // namespace game
