/*
 * Supplies the fixed texts for reporting a dropped item: three action words and a name derived
 * from the item's type.
 */
#pragma once
// The words of the "drop_item" event.
#include <string>

#include "game/rewards/EInventoryItem.h"

namespace game {

struct DropItemHelper {
    static constexpr const char* Drop = "drop";
    static constexpr const char* Unlock = "unlock";
    static constexpr const char* Timeout = "timeout";

    // Only experience, coins and gems have their own word; any other item, including one added
    // later, reports as "item_bubble".
    static std::string GetStringByType(EInventoryItem item) {
        switch (item) {
            case EInventoryItem::EXP: return "exp";
            case EInventoryItem::COINS: return "coin_bubble";
            case EInventoryItem::GEM: return "gem_bubble";
            default: return "item_bubble";
        }
    }
};

}  // namespace game
