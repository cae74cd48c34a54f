/*
 * Builds an exchange from its settings model by parsing the id and item names into enum values.
 * Problems are logged but nothing is rejected, so a finished item can hold NONE or lists of
 * unequal length.
 */
#include "game/shop/ExchangeItem.h"

#include "engine/core/Log.h"

namespace game {

ExchangeItem::ExchangeItem(const ExchangeItemModel& model) {
    type = engine::ParseEnumName<EExchangeItemId>(model.id).value_or(EExchangeItemId::NONE);
    for (const auto& t : model.price_types) {
        const EInventoryItem kind = engine::ParseEnumName<EInventoryItem>(t).value_or(EInventoryItem::NONE);
        if (kind == EInventoryItem::NONE) engine::Log::Error("ExchangeItem -> InitWithModel -> PriceTypes  " + t + " wrong");
        // An unknown name is stored as NONE to keep the indexes in step: dropping the second of
        // three kinds would pair the third with the second count.
        _priceTypes.push_back(kind);
    }
    _priceCounts = model.price_counts;
    for (const auto& t : model.reward_types) {
        const EInventoryItem kind = engine::ParseEnumName<EInventoryItem>(t).value_or(EInventoryItem::NONE);
        if (kind == EInventoryItem::NONE) engine::Log::Error("ExchangeItem -> InitWithModel -> RewardTypes  " + t + " wrong");
        _rewardTypes.push_back(kind);
    }
    _rewardCounts = model.reward_counts;
    if (type == EExchangeItemId::NONE) engine::Log::Error("ExchangeItem -> InitWithModel -> wrong type");
    // Compare both sizes before reading a kind and its count by one index.
    if (_priceTypes.size() != _priceCounts.size())
        engine::Log::Error("ExchangeItem -> InitWithModel -> PriceTypes != PriceCounts");
    if (_rewardTypes.size() != _rewardCounts.size())
        engine::Log::Error("ExchangeItem -> InitWithModel -> RewardTypes != RewardCounts");
}

}  // namespace game
