/*
 * Registers one unconditional overlay action that finishes all tutorials through DebugMethods, the
 * same call the location panel makes before changing location.
 */
#include "game/dev/TutorialDevActions.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/dev/DebugMethods.h"
#include "game/dev/GUIDevController.h"

namespace game {

void TutorialDevActions::Register(GUIDevController& overlay) {
    using Action = GUIDevController::DevAction;
    overlay.AddDevAction(EDevGroup::GAME, Action{"tutorial-finish-all", "Tutorial: Finish all",
                                                 [] { DebugMethods::FinishAllTutorial(); }, {}});
}

}  // namespace game
#endif
