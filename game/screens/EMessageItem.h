#pragma once
// The animated banners the messages screen carries (combos, a finished task, a finished outfit).
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EMessageItem : uint8_t {
    NONE = 0, COMBO_2 = 2, COMBO_3 = 3, COMBO_4 = 4, COMBO_X2 = 10, COMBO_EASY = 11, DAILY_TASK_COMPLETE = 20,
    CLOTHES_COMPLETE = 30,
};

}  // namespace game

ENGINE_ENUM(game::EMessageItem, NONE, COMBO_2, COMBO_3, COMBO_4, COMBO_X2, COMBO_EASY, DAILY_TASK_COMPLETE,
            CLOTHES_COMPLETE)
