#pragma once
// The dump member `popups`: the open popups, the one on top first, each an object its popup fills
// (IPopupScreen::WriteDumpEntry: `name`, and what a popup adds of its own).
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

class IPopupScreen;

class PopupStateDump {
public:
    static void Register(engine::Runtime& runtime);
    // The popups that are open or opening, top first (draw order, then the later in the tree).
    static std::vector<IPopupScreen*> OpenPopups(engine::Runtime& runtime);
};

}  // namespace game
