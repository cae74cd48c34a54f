/*
 * A plain value holder that gathers the details of one shop action, filled in a single constructor
 * call and left open for reading.
 */
#pragma once
// The record of a "shop_window" event.
#include <string>

#include "game/rewards/EInventoryItem.h"

namespace game {

struct ShopActionAnalyticsData {
    // The five leading texts share one type, so swapped arguments still compile; keep their order.
    ShopActionAnalyticsData(std::string shopType_, std::string actionType_, std::string openReason, std::string itemId_,
                            std::string section_, EInventoryItem currency_, int priceCount, int useCount_)
        : shopType(std::move(shopType_)), actionType(std::move(actionType_)), reason(std::move(openReason)),
          itemId(std::move(itemId_)), section(std::move(section_)), currency(currency_), priceValue(priceCount),
          useCount(useCount_) {}

    std::string shopType;
    std::string actionType;
    std::string reason;
    std::string itemId;
    std::string section;
    EInventoryItem currency;
    int priceValue;
    int useCount;
};

}  // namespace game
