#pragma once
// A set of slot states as bits: the states in which an upgrade object's look is shown.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EUpgradeItemFlag : int32_t { Zero = 0, Default = 1, First = 2, Second = 4, Third = 8, Fourth = 16 };

}  // namespace game

ENGINE_ENUM(game::EUpgradeItemFlag, Zero, Default, First, Second, Third, Fourth)
