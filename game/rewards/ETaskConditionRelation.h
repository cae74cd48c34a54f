#pragma once
// How a task condition row compares.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class ETaskConditionRelation : uint8_t { NONE = 0, EQUALS = 1 };

}  // namespace game

ENGINE_ENUM(game::ETaskConditionRelation, NONE, EQUALS)
