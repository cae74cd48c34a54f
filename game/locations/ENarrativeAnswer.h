#pragma once
// The answer of a question.
#include "engine/core/EnumNames.h"

namespace game {
enum class ENarrativeAnswer : int { NO = 0, YES = 1, LATER = 2 };
}  // namespace game

ENGINE_ENUM(game::ENarrativeAnswer, NO, YES, LATER)
