#pragma once
#include "engine/core/EnumNames.h"

namespace platform {
// Why the store could not start.
enum class InitializationFailureReason : int { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
}  // namespace platform
ENGINE_ENUM(platform::InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)
