/*
 * Gives each currency exchange a fixed number and a name; ExchangeItem parses the settings id
 * against these names.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
// The in-game currency exchanges.
enum class EExchangeItemId : int32_t { NONE = 0, gem2coin1 = 1, gem2coin2 = 2, gem2coin3 = 3, coins2energy1 = 10,
                                       gem2energy1 = 20 };
}  // namespace game
ENGINE_ENUM(game::EExchangeItemId, NONE, gem2coin1, gem2coin2, gem2coin3, coins2energy1, gem2energy1)
