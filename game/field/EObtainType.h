#pragma once
#include "engine/core/EnumNames.h"

namespace game {
// How an object came to the field; saved and sent to analytics by name.
enum class EObtainType : int { none = 0, reward = 1, merge = 2, dev = 3, generate = 4, buy = 5 };
}
ENGINE_ENUM(game::EObtainType, none, reward, merge, dev, generate, buy)
