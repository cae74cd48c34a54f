#pragma once
// One leaderboard row as the screens show it.
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/online/LeaderboardStatsData.h"
#include "game/online/PlayerLeaderboardEntry.h"

namespace game {

class LeaderboardItemData {
public:
    std::string PlayFabId;
    std::optional<engine::DateTime> ResetTime;  // UTC
    std::string UserName;
    std::string AvatarUrl;
    int Position = 0;
    int Score = 0;
    int Version = 0;

    LeaderboardItemData() = default;
    explicit LeaderboardItemData(const PlayerLeaderboardEntry& entry, int version = 0,
                                 std::optional<engine::DateTime> resetTime = std::nullopt);
    // Id, name and avatar of `other`, a new position and score; version 0, no reset time.
    LeaderboardItemData(const LeaderboardItemData& other, int position, int score);
    LeaderboardItemData(const PlayerStats& stats, const PlayerProfileModel& profile, const LeaderboardStatsData& data);

    // "Player_" and the first three characters of the id stand for an empty name.
    static std::string NameOrDefault(const std::string& name, const std::string& playFabId);
};

}  // namespace game
