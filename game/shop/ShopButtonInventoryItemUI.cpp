/*
 * Shows a reward's count on one line and switches the line on or off by whether that count is
 * above zero.
 */
#include "game/shop/ShopButtonInventoryItemUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardItem.h"

namespace game {

void ShopButtonInventoryItemUI::SetRewardItem(const RewardItem* item) {
    const int count = item ? item->EntityCount() : 0;
    if (auto* t = _countText.get()) t->text = std::to_string(count);
    SetActive(count > 0);
}

void ShopButtonInventoryItemUI::SetActive(bool active) {
    // Showing always goes through; hiding needs _disableIfNone, otherwise the line stays and reads
    // 0.
    if (active || _disableIfNone) gameObject()->SetActive(active);
}

}  // namespace game
