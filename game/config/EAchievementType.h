#pragma once
// Task families of the achievement balance; only daily and achievement rows become tasks.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EAchievementType : uint8_t { none = 0, daily = 1, achievement = 2, keys = 3, loc_chest = 4 };

}  // namespace game

ENGINE_ENUM(game::EAchievementType, none, daily, achievement, keys, loc_chest)
