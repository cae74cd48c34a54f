#pragma once
// What a tutorial finger does once it has faded in.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EFingerGesture : int32_t { None = 0, Click = 1 };

}  // namespace game

ENGINE_ENUM(game::EFingerGesture, None, Click)
