/*
 * Reads the account out of the answer's AccountInfo object, giving either a complete result or
 * nullopt, never a half-read one.
 */
#include "game/online/UserAccountInfo.h"

#include "game/online/OnlineJson.h"

namespace game {

std::optional<UserAccountInfo> UserAccountInfo::FromJson(const nlohmann::json& data) {
    if (!data.is_object()) return std::nullopt;
    auto info = data.find("AccountInfo");
    if (info == data.end() || !info->is_object()) return std::nullopt;
    UserAccountInfo u;
    if (!OnlineJson::Text(*info, "PlayFabId", u.PlayFabId, true, 64)) return std::nullopt;
    // TitleInfo and FacebookInfo may be absent, which leaves their fields empty; once present, a
    // field that OnlineJson::Text rejects fails the whole read.
    auto title = info->find("TitleInfo");
    if (title != info->end() && (!OnlineJson::Text(*title, "DisplayName", u.DisplayName) ||
                                 !OnlineJson::Text(*title, "AvatarUrl", u.AvatarUrl)))
        return std::nullopt;
    auto fb = info->find("FacebookInfo");
    if (fb != info->end() && !OnlineJson::Text(*fb, "FacebookId", u.FacebookId)) return std::nullopt;
    return u;
}

}  // namespace game
