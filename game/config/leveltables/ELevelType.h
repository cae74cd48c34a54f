/*
 * Gives each level kind a fixed number and repeats the names for ENGINE_ENUM, so a new kind needs
 * both entries.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game::leveltables {

enum class ELevelType : int32_t { None = 0, Plain = 1, Cross = 2, SpecialItems = 3, SpecialScore = 4, SpecialFood = 5, SpecialTimer = 6 };

}  // namespace game::leveltables

ENGINE_ENUM(game::leveltables::ELevelType, None, Plain, Cross, SpecialItems, SpecialScore, SpecialFood, SpecialTimer)
