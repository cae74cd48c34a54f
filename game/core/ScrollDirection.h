/*
 * Names the scroll axes; the values combine as bits, so VERTICAL | HORIZONTAL equals BOTH (1 | 2 =
 * 3).
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class ScrollDirection : int32_t { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };

}  // namespace game

ENGINE_ENUM(game::ScrollDirection, NONE, VERTICAL, HORIZONTAL, BOTH)
