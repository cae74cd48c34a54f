#pragma once
// A pose a chest is put into without animation.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EChestState : uint8_t { CLOSE = 0, IDLE = 1, HIDE = 2, OPEN = 3 };

}  // namespace game

ENGINE_ENUM(game::EChestState, CLOSE, IDLE, HIDE, OPEN)
