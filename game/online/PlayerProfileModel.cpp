/*
 * Reads a profile's three texts from a JSON object; a non-object or one refused text gives none,
 * not a partial profile.
 */
#include "game/online/PlayerProfileModel.h"

#include "game/online/OnlineJson.h"

namespace game {

std::optional<PlayerProfileModel> PlayerProfileModel::FromJson(const nlohmann::json& j) {
    PlayerProfileModel p;
    if (!j.is_object() || !OnlineJson::Text(j, "PlayerId", p.PlayerId) || !OnlineJson::Text(j, "DisplayName", p.DisplayName) ||
        !OnlineJson::Text(j, "AvatarUrl", p.AvatarUrl))
        return std::nullopt;
    return p;
}

}  // namespace game
