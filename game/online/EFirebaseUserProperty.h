#pragma once
#include "engine/core/EnumNames.h"

namespace game {
// Analytics user properties of the remote-configuration platform.
enum class EFirebaseUserProperty : int { dev_user = 0 };
}
ENGINE_ENUM(game::EFirebaseUserProperty, dev_user)
