/*
 * Names a screen's states; OPENING is numbered after OPEN, so compare for equality, not order.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EScreenState : uint8_t { NONE = 0, CLOSE = 1, CLOSING = 2, OPEN = 3, OPENING = 4 };

}  // namespace game

ENGINE_ENUM(game::EScreenState, NONE, CLOSE, CLOSING, OPEN, OPENING)
