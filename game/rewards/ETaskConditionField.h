#pragma once
// What a task condition row tests.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class ETaskConditionField : uint8_t { NONE = 0, LANGUAGE = 1 };

}  // namespace game

ENGINE_ENUM(game::ETaskConditionField, NONE, LANGUAGE)
