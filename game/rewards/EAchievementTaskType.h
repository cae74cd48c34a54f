#pragma once
// How a task row is classified: a daily or an achievement task, counting occurrences or amounts.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EAchievementTaskType : uint8_t {
    NONE = 0, DAILY_DEFAULT = 1, DAILY_COUNT = 2, ACHIEVEMENT_DEFAULT = 3, ACHIEVEMENT_COUNT = 4,
};

}  // namespace game

ENGINE_ENUM(game::EAchievementTaskType, NONE, DAILY_DEFAULT, DAILY_COUNT, ACHIEVEMENT_DEFAULT, ACHIEVEMENT_COUNT)
