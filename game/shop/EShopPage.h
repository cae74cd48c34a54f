#pragma once
// The page id of a product page container.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EShopPage : int32_t { Default = 0, Boosters = 2, Chests = 3, SpecialLives = 4 };

}  // namespace game

ENGINE_ENUM(game::EShopPage, Default, Boosters, Chests, SpecialLives)
