#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
// The platforms a product can have a store id for.
enum class ERuntimePlatform : int32_t { Android = 11, IPhonePlayer = 8 };
}  // namespace game
ENGINE_ENUM(game::ERuntimePlatform, Android, IPhonePlayer)
