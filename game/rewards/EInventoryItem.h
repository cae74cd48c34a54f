#pragma once
// Kinds of currency and inventory. Member names are data: JSON member names of reward bundles, keys
// of the inventory document and log text.
#include <cstdint>
#include <string>

#include "engine/core/EnumNames.h"

namespace game {

enum class EInventoryItem : int32_t {
    NONE = 0, COINS = 1, GEM = 2, ENERGY = 3, EXP = 4, CHEST = 5, BOX = 6, BOOSTER_ACCEL = 7, ADS = 11,
    DAILY_SPIN = 31, DEV_GAME_ITEM = 102, FREE = 999,
};

// The price-currency word analytics uses for a shop action's currency.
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

ENGINE_ENUM(game::EInventoryItem, NONE, COINS, GEM, ENERGY, EXP, CHEST, BOX, BOOSTER_ACCEL, ADS, DAILY_SPIN,
            DEV_GAME_ITEM, FREE)
