/*
 * Draws the developer controls of the shop popups straight from live state on each pass, keeping
 * nothing between passes. Both public methods share the show and hide pair and take the popup from
 * the caller, while the shop and field data come from their controllers. Enabling applies to
 * whatever is drawn next, so each method ends by switching it back on.
 */
#include "game/dev/ShopPopupsDevGUI.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <string>

#include "engine/core/DateTime.h"
#include "game/dev/GUIExtensions.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/screens/IScreen.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/UIStarterPackScreen.h"

namespace game {

namespace {

using G = GUIExtensions;

std::string Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void ShopPopupsDevGUI::DrawShowHide(IScreen& popup) {
    // Show needs the CLOSE state and Hide the OPEN state, so both buttons are disabled while the
    // popup is in any other state.
    G::SetEnabled(popup.ScreenState() == EScreenState::CLOSE);
    if (G::Button("Show")) popup.Show(true, false);
    G::SameRow();
    G::SetEnabled(popup.ScreenState() == EScreenState::OPEN);
    if (G::Button("Hide")) popup.Hide(true, false);
    G::SetEnabled(true);
}

void ShopPopupsDevGUI::DrawShopContent(IScreen& popup) {
    DrawShowHide(popup);
    // The toggle edits a local copy; the setter runs only when the toggle reports a change.
    bool sales = ShopDataController::DebugSalesItems();
    if (G::PrintBoolToggle("DebugSalesItems", sales)) ShopDataController::SetDebugSalesItems(sales);
    bool boxes = ShopDataController::DebugBoxItems();
    if (G::PrintBoolToggle("DebugBoxItems", boxes)) ShopDataController::SetDebugBoxItems(boxes);
    bool promotions = ShopDataController::DebugPromDayItems();
    if (G::PrintBoolToggle("DebugPromDayItems", promotions)) ShopDataController::SetDebugPromDayItems(promotions);
    G::SetEnabled(true);
}

void ShopPopupsDevGUI::DrawStarterPackContent(IScreen& popup) {
    ShopDataController* shop = GameDataController::ShopDataController();
    GameFieldDataController* field = GameDataController::GameFieldDataController();
    G::SetEnabled(shop != nullptr);
    if (G::Button("Reset show time") && shop) shop->LastShowStarterPack = engine::DateTime::MinValue();
    if (G::Button("Reset All") && shop) {
        // MinValue serves as the cleared value for both dates. The button above clears only the
        // last show time and leaves activation and purchase alone.
        shop->StarterPackActivationDate = engine::DateTime::MinValue();
        shop->LastShowStarterPack = engine::DateTime::MinValue();
        shop->StarterPackBought = false;
    }
    G::SameRow();
    G::SetEnabled(field && field->EnergyUsed() < UIStarterPackScreen::EnergyUsedCondition);
    // Adds the whole condition, not the missing part: with a condition of 300 and 120 already
    // used, 300 is added rather than 180. The button is disabled once the condition is met.
    if (G::Button("Fill energy") && field) field->IncEnergyUsed(UIStarterPackScreen::EnergyUsedCondition);
    G::SetEnabled(true);
    DrawShowHide(popup);
    // Without a controller the labels fall back to 0, False or empty text, so the box can still be
    // drawn.
    G::Label("EnergyUsed: " + std::to_string(field ? field->EnergyUsed() : 0));
    G::Label("Activated: " + Flag(shop && shop->StarterPackActivated()));
    G::Label("Running: " + Flag(shop && shop->StarterPackIsRunning()));
    G::Label("Bought: " + Flag(shop && shop->StarterPackBought));
    G::Label("LastShow: " + (shop ? shop->LastShowStarterPack.ToString() : std::string()));
    G::Label("ActivationData: " + (shop ? shop->StarterPackActivationDate.ToString() : std::string()));
    G::SetEnabled(true);
}

}  // namespace game
#endif
