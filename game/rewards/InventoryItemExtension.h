#pragma once
// The price-currency words of the inventory kinds.
#include <string>

#include "game/rewards/EInventoryItem.h"

namespace game {

// What analytics names a shop action's currency by.
struct InventoryItemExtension {
    static std::string InventoryItemToCurrencyString(EInventoryItem item) {
        switch (item) {
            case EInventoryItem::COINS: return "soft";
            case EInventoryItem::GEM: return "hard";
            case EInventoryItem::ADS: return "ads";
            case EInventoryItem::FREE: return "free";
            default: return "";
        }
    }
};

}  // namespace game
