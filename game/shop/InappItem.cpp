/*
 * Applies a product's settings, then rebuilds its reward objects from the model, so a repeated
 * call replaces the rewards instead of adding to them.
 */
#include "game/shop/InappItem.h"

namespace game {

void InappItem::SetInappItemInfo(EInAppPurchaseItem itemId, const InappItemModel& model, bool withProductIds) {
    BaseInappItem::SetInappItemInfo(itemId, model, withProductIds);
    if (!model.rewards) return;
    _rewards.clear();
    for (const auto& [kind, count] : *model.rewards) _rewards.push_back(std::make_shared<RewardItem>(kind, count));
}

}  // namespace game
