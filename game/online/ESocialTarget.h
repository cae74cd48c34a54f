#pragma once
// The social networks the social manager knows; SocialAll stands for every one of them.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class ESocialTarget : int32_t { NA = 0, SocialAll = 1, Facebook = 2 };

}  // namespace game

ENGINE_ENUM(game::ESocialTarget, NA, SocialAll, Facebook)
