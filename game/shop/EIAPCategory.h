#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
// The kind of a real-money product (0 is none).
enum class EIAPCategory : int32_t { none = 0, hard = 1, soft = 2, pack = 3 };
}  // namespace game
ENGINE_ENUM(game::EIAPCategory, none, hard, soft, pack)
