#include "game/dev/TutorialDevActions.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/dev/GUIDevController.h"
#include "game/rewards/TutorialController.h"

namespace game {

void TutorialDevActions::Register(GUIDevController& overlay) {
    using Action = GUIDevController::DevAction;
    overlay.AddDevAction(EDevGroup::GAME, Action{"tutorial-finish-all", "Finish tutorial",
                                                 [] { TutorialController::Instance()->FinishAllTutorial(); }, {}});
}

}  // namespace game
#endif
