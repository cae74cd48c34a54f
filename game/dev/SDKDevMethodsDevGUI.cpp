/*
 * Puts the analytics controls in the SDK tab; the content is drawn entirely by the shared
 * DebugMethodsGuiDrawer.
 */
#include "game/dev/SDKDevMethodsDevGUI.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/dev/DebugMethodsGuiDrawer.h"

namespace game {

const char* SDKDevMethodsDevGUI::DevName() const { return "SDK"; }
void SDKDevMethodsDevGUI::DrawDevGUI() { DevPanel::DrawDevGUI(); }
void SDKDevMethodsDevGUI::DrawContent() { DebugMethodsGuiDrawer::DrawAnalytics(true); }

}  // namespace game
#endif
