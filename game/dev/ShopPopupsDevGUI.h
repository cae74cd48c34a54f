#pragma once
// What the shop popups draw in their own box of the developer overlay (UI tab): open and close the
// popup, and the shop state's switches and dates. Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS

namespace game {

class IScreen;

class ShopPopupsDevGUI {
public:
    // The regular and the objects shop: "Show" / "Hide" and the shop's three log switches.
    static void DrawShopContent(IScreen& popup);
    // The starter pack: its dates and flags, reset buttons, 300 energy spent, "Show" / "Hide".
    static void DrawStarterPackContent(IScreen& popup);

private:
    static void DrawShowHide(IScreen& popup);
};

}  // namespace game
#endif
