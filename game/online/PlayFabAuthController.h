#pragma once
// The backend account requests: device and social logins, links, the display name and avatar
// address, logout. Thin wrappers: each logs its answer and calls back (a missing callback is
// fine); the login chain that uses them belongs to PlayFabController.
#include <functional>
#include <optional>
#include <string>

#include "game/online/UserAccountInfo.h"

namespace game {

class PlayFabAuthController {
public:
    using BoolCallback = std::function<void(bool)>;
    static constexpr int DisplayNameMax = 25;

    // The random id of this install (the device id of the backend).
    static std::string DeviceId();
    static bool IsLogin();
    // The logged-in player's backend id; empty when logged out.
    static std::string PlayFabId();

    static void LoginWithDeviceId(bool create, BoolCallback callback);
    static void LoginOrCreateWithDeviceId(BoolCallback callback) { LoginWithDeviceId(true, std::move(callback)); }
    static void LoginWithDeviceId(BoolCallback callback) { LoginWithDeviceId(false, std::move(callback)); }
    static void LoginWithFacebook(const std::string& token, bool create, BoolCallback callback);
    static void LinkFacebook(const std::string& accessToken, bool force, BoolCallback callback);
    static void LinkWithDeviceId(bool force, BoolCallback callback);
    static void UnlinkFacebook(BoolCallback callback);
    static void GetAccountInfo(std::function<void(std::optional<UserAccountInfo>)> callback);
    // Both updates at once; true when both succeeded, reported once.
    static void SetAccountInfo(const std::string& username, const std::string& avatarUrl, BoolCallback callback);
    static void SetUserTitleDisplayName(const std::string& username, BoolCallback callback);
    static void SetUserAvatarUrl(const std::string& imageUrl, BoolCallback callback);
    static void LogOut();

    // A name of at most 25 characters as it is; a longer one rebuilt from its words (see the
    // display-name rule). Characters are whole UTF-8 code points.
    static std::string ShortenDisplayName(const std::string& name);
};

}  // namespace game
