/*
 * Builds a leaderboard row from JSON, checking the members in turn and giving up at the first that
 * is refused.
 */
#include "game/online/PlayerLeaderboardEntry.h"

#include "game/online/OnlineJson.h"

namespace game {

std::optional<PlayerLeaderboardEntry> PlayerLeaderboardEntry::FromJson(const nlohmann::json& j) {
    PlayerLeaderboardEntry e;
    if (!j.is_object() || !OnlineJson::Text(j, "PlayFabId", e.PlayFabId, true, 64) ||
        !OnlineJson::Text(j, "DisplayName", e.DisplayName) || !OnlineJson::Int(j, "Position", e.Position, true) ||
        !OnlineJson::Int(j, "StatValue", e.StatValue))
        return std::nullopt;
    if (e.Position < 0) return std::nullopt;
    auto profile = j.find("Profile");
    // A missing or null profile leaves the row valid; a profile that is present but unreadable
    // rejects the whole row.
    if (profile != j.end() && !profile->is_null()) {
        e.Profile = PlayerProfileModel::FromJson(*profile);
        if (!e.Profile) return std::nullopt;
    }
    return e;
}

}  // namespace game
