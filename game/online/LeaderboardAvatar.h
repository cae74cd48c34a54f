#pragma once
// Which picture a row's avatar address stands for. Avatars are drawn from shapes: the backend's
// own addresses ("<backend>/avatars/N") name picture N; any other address is never fetched and,
// like an empty one, shows the default avatar.
#include <string>

namespace game {

class LeaderboardAvatar {
public:
    static constexpr int Count = 8;
    static constexpr const char* DefaultSprite = "avatar_default";

    // The sprite of avatar N ("avatar_N"), or empty for the default avatar.
    static std::string SpriteName(const std::string& avatarUrl);
    // Against the backend address `baseUrl` (empty: none known, every address is the default).
    static std::string SpriteName(const std::string& avatarUrl, const std::string& baseUrl);
};

}  // namespace game
