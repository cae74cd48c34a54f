#pragma once
// The result of the cloud script "getPlayerLeaderboard": the player's record and its standing,
// element 0 the current week, element 1 the previous week.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "game/online/PlayerProfileModel.h"
#include "game/online/PlayerStats.h"

namespace game {

struct LeaderboardStatsData {
    std::string PlayFabId;
    std::optional<PlayerProfileModel> PlayerProfile;
    std::optional<engine::DateTime> ResetTime;
    std::optional<std::vector<PlayerStats>> Stats;

    // None when the answer has another form.
    static std::optional<LeaderboardStatsData> FromJson(const nlohmann::json& j);
};

}  // namespace game
