#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
// The platforms a product can have a store id for.
enum class ERuntimePlatform : int32_t { IPhonePlayer = 8, Android = 11 };
}  // namespace game
ENGINE_ENUM(game::ERuntimePlatform, IPhonePlayer, Android)
