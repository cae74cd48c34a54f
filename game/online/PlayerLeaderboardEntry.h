#pragma once
// One entry of a backend leaderboard answer.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/online/PlayerProfileModel.h"

namespace game {

struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::string DisplayName;
    int Position = 0;
    int StatValue = 0;
    std::optional<PlayerProfileModel> Profile;

    // None when a member has the wrong type or the id or position is missing.
    static std::optional<PlayerLeaderboardEntry> FromJson(const nlohmann::json& j);
};

}  // namespace game
