#pragma once
// The notification channels; only Game and Leaderboard have a definition.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class ENotificationChannel : int32_t { Game = 0, HintWord = 2, Leaderboard = 3 };

}  // namespace game

ENGINE_ENUM(game::ENotificationChannel, Game, HintWord, Leaderboard)
