/*
 * Reads a weekly standing from a JSON object, returning none as soon as one of its three numbers
 * is refused.
 */
#include "game/online/PlayerStats.h"

#include "game/online/OnlineJson.h"

namespace game {

std::optional<PlayerStats> PlayerStats::FromJson(const nlohmann::json& j) {
    PlayerStats s;
    if (!j.is_object() || !OnlineJson::Int(j, "Position", s.Position, true) || !OnlineJson::Int(j, "StatValue", s.StatValue) ||
        !OnlineJson::Int(j, "Version", s.Version, true))
        return std::nullopt;
    return s;
}

}  // namespace game
