/*
 * Numbers the effects sparsely, jumping from 0 to 54.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EEffect : uint8_t { NONE = 0, COINS_2 = 54, COINS_3 = 55 };

}  // namespace game

ENGINE_ENUM(game::EEffect, NONE, COINS_2, COINS_3)
