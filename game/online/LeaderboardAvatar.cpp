/*
 * Turns an avatar address into a sprite name by comparing text and reading digits.
 */
#include "game/online/LeaderboardAvatar.h"

#include "game/online/OnlineSettings.h"

namespace game {

std::string LeaderboardAvatar::SpriteName(const std::string& avatarUrl) {
    if (avatarUrl.empty()) return {};
    return SpriteName(avatarUrl, OnlineSettings::Client().baseUrl());
}

std::string LeaderboardAvatar::SpriteName(const std::string& avatarUrl, const std::string& baseUrl) {
    const std::string prefix = baseUrl + "/avatars/";
    if (baseUrl.empty() || avatarUrl.size() <= prefix.size() || avatarUrl.compare(0, prefix.size(), prefix) != 0) return {};
    int n = 0;
    for (size_t i = prefix.size(); i < avatarUrl.size(); ++i) {
        const char c = avatarUrl[i];
        // Three digits at most keep n within 999, so it cannot overflow; "12a" and "1234" both
        // give the default avatar.
        if (c < '0' || c > '9' || i - prefix.size() >= 3) return {};
        n = n * 10 + (c - '0');
    }
    // Leading zeros pass: "007" gives avatar_7, while 0 and 9 are out of range.
    if (n < 1 || n > Count) return {};
    return "avatar_" + std::to_string(n);
}

}  // namespace game
