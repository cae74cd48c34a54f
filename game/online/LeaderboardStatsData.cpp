/*
 * Reads the script's answer strictly: one malformed part rejects the whole record, while a missing
 * or null profile or statistics list is accepted and stays unset.
 */
#include "game/online/LeaderboardStatsData.h"

#include "game/online/OnlineJson.h"

namespace game {

std::optional<LeaderboardStatsData> LeaderboardStatsData::FromJson(const nlohmann::json& j) {
    LeaderboardStatsData d;
    if (!j.is_object() || !OnlineJson::Text(j, "PlayFabId", d.PlayFabId, false, 64) ||
        !OnlineJson::Date(j, "ResetTime", d.ResetTime))
        return std::nullopt;
    auto profile = j.find("PlayerProfile");
    if (profile != j.end() && !profile->is_null()) {
        d.PlayerProfile = PlayerProfileModel::FromJson(*profile);
        if (!d.PlayerProfile) return std::nullopt;
    }
    auto stats = j.find("Stats");
    if (stats != j.end() && !stats->is_null()) {
        if (!stats->is_array() || stats->size() > 16) return std::nullopt;
        // Created before the loop, so an empty array gives an empty list, which differs from an
        // absent one.
        d.Stats.emplace();
        for (const auto& s : *stats) {
            auto one = PlayerStats::FromJson(s);
            if (!one) return std::nullopt;
            d.Stats->push_back(*one);
        }
    }
    return d;
}

}  // namespace game
