/*
 * Numbers the vibration kinds in one byte, from 0 for None to 7 for Selection.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
enum class EVibrationMode : uint8_t { None = 0, Light = 1, Medium = 2, Heavy = 3, Success = 4, Warning = 5, Error = 6, Selection = 7 };
}
ENGINE_ENUM(game::EVibrationMode, None, Light, Medium, Heavy, Success, Warning, Error, Selection)
