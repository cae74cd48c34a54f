#pragma once
// The side a speaker slides in from and back out to.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
enum class ENarrativeShowSide : uint8_t { FROM_LEFT = 0, FROM_RIGHT = 1, FROM_CENTER = 2 };
}  // namespace game

ENGINE_ENUM(game::ENarrativeShowSide, FROM_LEFT, FROM_RIGHT, FROM_CENTER)
