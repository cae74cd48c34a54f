/*
 * A three-way setting; its values have gaps, so never index with them.
 */
#pragma once
#include "engine/core/EnumNames.h"

namespace game {
enum class EDevAnalytics : int { DEFAULT = 0, DISABLE = 10, ENABLE = 11 };
}
ENGINE_ENUM(game::EDevAnalytics, DEFAULT, DISABLE, ENABLE)
