#pragma once
// The state of one upgrade slot; a slot is finished at Fourth.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EUpgradeState : int32_t { None = -1, Empty = 0, First = 1, Second = 2, Third = 3, Fourth = 4 };

}  // namespace game

ENGINE_ENUM(game::EUpgradeState, None, Empty, First, Second, Third, Fourth)
