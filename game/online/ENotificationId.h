#pragma once
// The game's local notifications; the number is also the notification's type.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class ENotificationId : int32_t {
    Days = 1,
    EnergyRecovery = 200,
    GeneratorsRecovery = 220,
    Leaderboard_EndNear = 300,
    Leaderboard_Rewarded = 350,
    TestNotification = 7777,
};

}  // namespace game

ENGINE_ENUM(game::ENotificationId, Days, EnergyRecovery, GeneratorsRecovery, Leaderboard_EndNear, Leaderboard_Rewarded,
            TestNotification)
