/*
 * Numbers the kinds of quest and lists their names for lookup.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EQuestType : int32_t { None = 0, Location = 1, Side = 2 };

}  // namespace game

ENGINE_ENUM(game::EQuestType, None, Location, Side)
