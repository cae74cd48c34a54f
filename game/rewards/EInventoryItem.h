#pragma once
// Kinds of currency and inventory. Member names are data: JSON member names of reward bundles, keys
// of the inventory document and log text.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EInventoryItem : int32_t {
    NONE = 0, COINS = 1, GEM = 2, ENERGY = 3, EXP = 4, CHEST = 5, BOX = 6, BOOSTER_ACCEL = 7, ADS = 11,
    DAILY_SPIN = 31, DEV_GAME_ITEM = 102, FREE = 999,
};

}  // namespace game

ENGINE_ENUM(game::EInventoryItem, NONE, COINS, GEM, ENERGY, EXP, CHEST, BOX, BOOSTER_ACCEL, ADS, DAILY_SPIN,
            DEV_GAME_ITEM, FREE)

// Older includers reach the price words through this header.
#include "game/rewards/InventoryItemExtension.h"
