#pragma once
// The in-memory state of a location (and of the legacy per-location record).
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class ELevelState : int32_t { Locked = 0, Opened = 1, Current = 2, Completed = 3 };

}  // namespace game

ENGINE_ENUM(game::ELevelState, Locked, Opened, Current, Completed)
