/*
 * Fills one line per reward kind from the product's rewards, after the parent class has set price,
 * count and badge.
 */
#include "game/shop/ShopButtonWithItemsUI.h"

#include "game/shop/InappItem.h"
#include "game/shop/ShopButtonInventoryItemUI.h"

namespace game {

void ShopButtonWithItemsUI::SetShopInfo(const InappItem* item) {
    ShopButtonWithCountUI::SetShopInfo(item);
    if (!item) return;
    for (auto& [kind, ref] : _inventoryItems) {
        auto* line = ref.get();
        if (!line) continue;
        // A kind the pack lacks leaves this null, which resets a line still showing an earlier
        // product.
        const RewardItem* found = nullptr;
        for (const auto& r : item->GetRewards())
            if (r && r->EntityType() == kind && r->EntityCount() > 0) {
                found = r.get();
                break;
            }
        line->SetRewardItem(found);
    }
}

void ShopButtonWithItemsUI::SetStateAnimator(bool state) {
    ShopButtonWithCountUI::SetStateAnimator(state);
    // The parent call comes first so the animator is enabled before it gets the pack id. Ids 0 and
    // 1 are not sent.
    if (_packIdForAnimator > 1 && state)
        if (auto* a = _animator.get()) a->SetInteger(_packIdKeyAnimator, _packIdForAnimator);
}

}  // namespace game
