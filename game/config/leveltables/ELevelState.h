/*
 * Lists the states a level can be in; a new LevelItem starts as Locked.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game::leveltables {

enum class ELevelState : int32_t { Locked = 0, Opened = 1, Current = 2, Completed = 3 };

}  // namespace game::leveltables

ENGINE_ENUM(game::leveltables::ELevelState, Locked, Opened, Current, Completed)
