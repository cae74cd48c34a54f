#pragma once
#include "engine/core/EnumNames.h"

namespace game {
// Actions on generators and boosters, as analytics names them.
enum class EObjectAction : int { open = 0, speed_up = 1, viewing = 2, placing = 3, discharge = 4, fill = 5, buy = 6,
                                 new_neighbor = 7, activate = 8 };
}
ENGINE_ENUM(game::EObjectAction, open, speed_up, viewing, placing, discharge, fill, buy, new_neighbor, activate)
