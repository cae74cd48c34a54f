/*
 * Numbers the kinds of shop offer and lists their names.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EShopOfferType : int32_t { currecy = 0, gen = 1, objects = 2 };

}  // namespace game

ENGINE_ENUM(game::EShopOfferType, currecy, gen, objects)
