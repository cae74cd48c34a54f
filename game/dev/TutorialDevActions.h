#pragma once
// The tutorial's developer action, registered with the overlay (the game panel's "Finish tutorial" as a
// named action) and run by `dev-action tutorial-finish-all` in play scripts. Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
namespace game {

class GUIDevController;

class TutorialDevActions {
public:
    static void Register(GUIDevController& overlay);
};

}  // namespace game
#endif
