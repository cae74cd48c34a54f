#pragma once
// The five upgrade slots of a location; the value is the index into the slot list.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EUpgradeItem : int32_t { None = -1, Environment = 0, First = 1, Second = 2, Third = 3, Fourth = 4 };

}  // namespace game

ENGINE_ENUM(game::EUpgradeItem, None, Environment, First, Second, Third, Fourth)
