#pragma once
// The developer actions of the chest calendar and the goals, registered with the overlay (which
// draws them as buttons) and run by `dev-action NAME` in play scripts: daily7-enable,
// daily7-show, daily7-yesterday, goals-enable, goals-show, daily-reset, daily-complete,
// achievement-reset, achievement-complete. Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
namespace game {

class GUIDevController;

class GoalsDevActions {
public:
    static void Register(GUIDevController& overlay);
};

}  // namespace game
#endif
