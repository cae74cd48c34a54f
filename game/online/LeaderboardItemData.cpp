/*
 * Builds leaderboard rows from a ranking entry, from another row, or from the player's own
 * statistics and profile. The first and the last make up a name from the id when there is none,
 * while the copy takes the other row's name as it is.
 */
#include "game/online/LeaderboardItemData.h"

namespace game {

// An id shorter than three characters is used whole; "A1B2C3" gives "Player_A1B".
std::string LeaderboardItemData::NameOrDefault(const std::string& name, const std::string& playFabId) {
    if (!name.empty()) return name;
    return "Player_" + playFabId.substr(0, 3);  // the id is hex: three bytes are three characters
}

LeaderboardItemData::LeaderboardItemData(const PlayerLeaderboardEntry& entry, int version,
                                         std::optional<engine::DateTime> resetTime)
    : PlayFabId(entry.PlayFabId), ResetTime(resetTime), Position(entry.Position), Score(entry.StatValue),
      Version(version) {
    // Without a profile the entry's own name stands, and the default avatar.
    UserName = NameOrDefault(entry.Profile ? entry.Profile->DisplayName : entry.DisplayName, entry.PlayFabId);
    if (entry.Profile) AvatarUrl = entry.Profile->AvatarUrl;
}

LeaderboardItemData::LeaderboardItemData(const LeaderboardItemData& other, int position, int score)
    : PlayFabId(other.PlayFabId), UserName(other.UserName), AvatarUrl(other.AvatarUrl), Position(position),
      Score(score) {}

// The id and reset time come from the whole answer, the standing from `stats` alone, so the caller
// chooses the week.
LeaderboardItemData::LeaderboardItemData(const PlayerStats& stats, const PlayerProfileModel& profile,
                                         const LeaderboardStatsData& data)
    : PlayFabId(data.PlayFabId), ResetTime(data.ResetTime), UserName(NameOrDefault(profile.DisplayName, data.PlayFabId)),
      AvatarUrl(profile.AvatarUrl), Position(stats.Position), Score(stats.StatValue), Version(stats.Version) {}

}  // namespace game
