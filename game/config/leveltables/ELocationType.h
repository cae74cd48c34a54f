/*
 * Numbers the location kinds with gaps, skipping 2 and jumping to 1001, so the values can't serve
 * as array indexes.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game::leveltables {

enum class ELocationType : int32_t {
    None = 0, Simple = 1, FreeGame = 3, Special_Paris = 1001, Special_Zoo = 1002, Special_Clinic = 1003,
};

}  // namespace game::leveltables

ENGINE_ENUM(game::leveltables::ELocationType, None, Simple, FreeGame, Special_Paris, Special_Zoo, Special_Clinic)
