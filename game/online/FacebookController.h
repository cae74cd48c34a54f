#pragma once
// Social login, as everything in the game uses it: starts the social SDK (our stand-in over the
// game's backend), logs in with three read permissions, logs out, hands out the access token,
// checks granted permissions, reads the player's graph record, and says whether a login the game
// started is still waited for (at most 120 s).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/StaticValue.h"
#include "game/online/FBUserInfo.h"
#include "platform/social/SocialAccessToken.h"

namespace game {

class FacebookController {
public:
    static constexpr double LOGIN_WAIT_SECONDS = 120.0;
    static const std::vector<std::string>& Permissions();

    static engine::Event<>& onInitialize();
    static engine::Event<>& onLogin();
    static engine::Event<>& onLogout();

    static bool IsInit();
    static bool IsLogin();
    static std::optional<platform::SocialAccessToken> AccessToken();
    // True while a login started by the game waits for its answer and less than 120 s passed.
    static bool WaitLogin();
    static void MarkLoginStarted();
    static void MarkLoginFinished();

    // Starts the SDK; an SDK already started does nothing (the callback is not called).
    static void Initialize(std::function<void()> callback = {});
    static bool IsInitialized() { return IsInit(); }
    static void LogIn(std::function<void(bool)> callback = {});
    static void LogOut();
    static bool HasPermissions() { return HasPermissions(Permissions()); }
    static bool HasPermissions(const std::vector<std::string>& permissions);
    static void GetUserInfo(std::function<void(std::optional<FBUserInfo>)> callback) {
        GetUserInfo("me", std::move(callback));
    }
    static void GetUserInfo(const std::string& userId, std::function<void(std::optional<FBUserInfo>)> callback);

private:
    struct Events {
        engine::Event<> onInitialize, onLogin, onLogout;
    };
    static Events& E();
    static inline engine::StaticValue<bool> _waiting{false};
    static inline engine::StaticValue<engine::DateTime> _startedAt{engine::DateTime::MinValue()};
};

}  // namespace game
