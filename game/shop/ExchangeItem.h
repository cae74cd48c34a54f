#pragma once
// An in-game exchange: price kinds and counts for reward kinds and counts (index i pairs with i).
#include <cstdint>
#include <vector>

#include "game/rewards/EInventoryItem.h"
#include "game/shop/EExchangeItemId.h"
#include "game/shop/ExchangeItemModel.h"

namespace game {

class ExchangeItem {
public:
    explicit ExchangeItem(const ExchangeItemModel& model);

    EExchangeItemId Type() const { return type; }
    const std::vector<EInventoryItem>& PriceTypes() const { return _priceTypes; }
    const std::vector<int32_t>& PriceCounts() const { return _priceCounts; }
    const std::vector<EInventoryItem>& RewardTypes() const { return _rewardTypes; }
    const std::vector<int32_t>& RewardCounts() const { return _rewardCounts; }

    EExchangeItemId type = EExchangeItemId::NONE;

private:
    std::vector<EInventoryItem> _priceTypes;
    std::vector<int32_t> _priceCounts;
    std::vector<EInventoryItem> _rewardTypes;
    std::vector<int32_t> _rewardCounts;
};

}  // namespace game
