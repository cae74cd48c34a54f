#pragma once
// Stand-in: the developer overlay's registry of panels: draw callbacks kept per group under the
// registrant's key, in registration order. The overlay's drawing arrives with its own work; until
// then it only keeps the registrations, so screens and panels can register and go away safely.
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

    // A key already present keeps its place and gets the new callback.
    void AddDevMethod(EDevGroup devGroup, const std::string& key, DevMethod callback);
    void RemoveDevMethod(EDevGroup devGroup, const std::string& key);

    bool HasDevMethod(EDevGroup devGroup, const std::string& key) const;
    // The group's keys in drawing order.
    std::vector<std::string> DevKeys(EDevGroup devGroup) const;
    // Runs the group's callbacks in order, as one drawing pass does.
    void DrawDevActions(EDevGroup devGroup);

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
};

}  // namespace game
