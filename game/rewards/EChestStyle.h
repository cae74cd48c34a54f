#pragma once
// The look of a chest, chosen per reward bundle.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EChestStyle : int32_t {
    NONE = -1, GOLD = 0, SILVER = 1, BLUE = 2, GREEN = 3, PINK = 4, BLACK = 5, CASKET_GOLD = 6, GHOST = 7,
    WINNER = 8, MAGICAL = 9, ROCKET = 10,
};

}  // namespace game

ENGINE_ENUM(game::EChestStyle, NONE, GOLD, SILVER, BLUE, GREEN, PINK, BLACK, CASKET_GOLD, GHOST, WINNER, MAGICAL,
            ROCKET)
