#pragma once
#include "engine/core/EnumNames.h"

namespace platform {
// How the store treats a product after its purchase is confirmed: a consumable can be bought again,
// a non-consumable is owned for good.
enum class ProductType : int { Consumable = 0, NonConsumable = 1 };
}  // namespace platform
ENGINE_ENUM(platform::ProductType, Consumable, NonConsumable)
