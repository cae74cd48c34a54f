/*
 * Draws the location tab: a button that moves the game on to the next location and reloads the
 * menu, followed by the shared quest helper. The enabled state belongs to the overlay as a whole,
 * so it is set anew before each group of controls.
 */
#include "game/dev/LocationDevMethodsDevGUI.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/core/ScenesController.h"
#include "game/dev/DebugMethods.h"
#include "game/dev/DebugMethodsGuiDrawer.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/rewards/TutorialController.h"

namespace game {

const char* LocationDevMethodsDevGUI::DevName() const { return "Location"; }
void LocationDevMethodsDevGUI::DrawDevGUI() { DevPanel::DrawDevGUI(); }

void LocationDevMethodsDevGUI::DrawContent() {
    using G = GUIExtensions;
    // The location's upgrade objects are not part of this build yet.
    const bool enabled = G::Enabled();
    // The incoming state was saved above because this call overwrites it; the next button combines
    // that saved state with its own condition.
    G::SetEnabled(false);
    G::Button("Next Upgrade");
    G::SetEnabled(enabled && GameDataController::HasInstance());
    if (G::Button("Next location")) {
        // An active tutorial is finished before the location changes, and the menu is loaded last
        // so that it opens on the new location.
        if (TutorialController::Active()) DebugMethods::FinishAllTutorial();
        if (auto* location = GameDataController::LocationDataController()) location->IncLocation();
        ScenesController::LoadMenu(true, true);
    }
    G::SetEnabled(true);
    DebugMethodsGuiDrawer::DrawQuestHelper(false, false);
}

}  // namespace game
#endif
