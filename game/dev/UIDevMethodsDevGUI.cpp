/*
 * Draws the UI tab's box of buttons that open the shop popups and switch parts of the game's
 * interface. Each button is enabled by whether the singleton it depends on exists at the moment of
 * drawing, so the box can be drawn in any scene.
 */
#include "game/dev/UIDevMethodsDevGUI.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "game/rewards/EInventoryItem.h"
#include "game/screens/UIGameManager.h"
#include "game/shop/EShopReason.h"
#include "game/shop/UIObjectsShopScreen.h"
#include "game/shop/UIStarterPackScreen.h"
#include "game/shop/UIShopScreen.h"

namespace game {

const char* UIDevMethodsDevGUI::DevName() const { return "UI"; }
void UIDevMethodsDevGUI::DrawContent() {}

// No header: the box always shows.
void UIDevMethodsDevGUI::DrawDevGUI() {
    using G = GUIExtensions;
    G::BeginBox();
    G::SetEnabled(UIShopScreen::Instance() != nullptr);
    if (G::Button("Show shop")) UIShopScreen::Show(EInventoryItem::NONE, EShopReason::dev, EShopReason::dev, true, false);
    G::SetEnabled(UIObjectsShopScreen::Instance() != nullptr);
    if (G::Button("Show objects shop")) UIObjectsShopScreen::Show(EShopReason::dev, EShopReason::dev, true, false);
    auto* shell = UIGameManager::Instance();
    // This state covers the three buttons below. The starter pack button is tied to the shell as
    // well, although it calls the popup's own static method.
    G::SetEnabled(shell != nullptr);
    if (G::Button("Chromakey") && shell) shell->SwitchChromakey();
    G::SameRow();
    if (G::Button("SwitchGameUI") && shell) shell->SwitchUIObjects();
    if (G::Button("Show starterPack") && shell) UIStarterPackScreen::ShowPopup(true, false);
    G::SetEnabled(true);
    G::EndBox();
}

}  // namespace game
#endif
