/*
 * Keeps the shown popups as a list of raw pointers in per-runtime state, and the name and blocked
 * queries read its last entry.
 */
#include "game/shop/ShopPopups.h"

#include <algorithm>

namespace game {

void ShopPopups::Shown(IShopPopup* popup) {
    // Removing it first moves a popup shown twice to the top instead of listing it twice.
    Hidden(popup);
    S().shown.push_back(popup);
}

void ShopPopups::Hidden(IShopPopup* popup) {
    // A popup can be destroyed when no runtime is current, and S() needs one.
    if (!engine::Runtime::HasCurrent()) return;
    auto& v = S().shown;
    v.erase(std::remove(v.begin(), v.end(), popup), v.end());
}

IShopPopup* ShopPopups::Top() { return S().shown.empty() ? nullptr : S().shown.back(); }

std::string ShopPopups::OpenPopupName() {
    IShopPopup* top = Top();
    return top ? top->ShopPopupName() : std::string();
}

bool ShopPopups::Blocked() {
    IShopPopup* top = Top();
    return top && top->IsBlocked();
}

}  // namespace game
