/*
 * Wraps the social SDK's session in static calls with callbacks and events. A login asks for the
 * fixed permissions, reports to its own callback and then raises onLogin for everyone else. Token,
 * permission and profile queries first check that the SDK is started and logged in. The events and
 * the wait for a login are shared by all callers.
 */
#include "game/online/FacebookController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "game/online/OnlineSettings.h"
#include "platform/social/SocialSdk.h"

namespace game {

const std::vector<std::string>& FacebookController::Permissions() {
    static const std::vector<std::string> p = {"public_profile", "email", "user_friends"};
    return p;
}

// The events live with the current runtime, so references handed out by the getters must not be
// kept beyond it.
FacebookController::Events& FacebookController::E() { return engine::Runtime::Current().Singletons().Get<Events>(); }
engine::Event<>& FacebookController::onInitialize() { return E().onInitialize; }
engine::Event<>& FacebookController::onLogin() { return E().onLogin; }
engine::Event<>& FacebookController::onLogout() { return E().onLogout; }

bool FacebookController::IsInit() { return platform::SocialSdk::Current().IsInitialized(); }
// The start-up test comes first, so an SDK that is not up is not asked about a login.
bool FacebookController::IsLogin() { return IsInit() && platform::SocialSdk::Current().IsLoggedIn(); }

std::optional<platform::SocialAccessToken> FacebookController::AccessToken() {
    if (!IsLogin()) return std::nullopt;
    return platform::SocialSdk::Current().CurrentToken();
}

bool FacebookController::WaitLogin() {
    if (!_waiting.Get()) return false;
    auto elapsed = engine::Runtime::Current().Clock().NowLocal() - _startedAt.Get();
    // Past the limit the flag stays set and only the answer changes: 119.9 seconds still wait, 120
    // do not. A new MarkLoginStarted restarts the count.
    return elapsed.TotalSeconds() < LOGIN_WAIT_SECONDS;
}

void FacebookController::MarkLoginStarted() {
    _waiting = true;
    _startedAt = engine::Runtime::Current().Clock().NowLocal();
}

void FacebookController::MarkLoginFinished() { _waiting = false; }

void FacebookController::Initialize(std::function<void()> callback) {
    auto& sdk = platform::SocialSdk::Current();
    if (sdk.IsInitialized()) return;
    sdk.Init(engine::Application::persistentDataPath(), OnlineSettings::Client(), [callback = std::move(callback)] {
        engine::Log::Info("FacebookController -> Initialize -> OnInit");
        if (callback) callback();
    });
}

// The callback gets true only when the answer carries a token; an error, a cancel or a missing
// token gives false.
void FacebookController::LogIn(std::function<void(bool)> callback) {
    platform::SocialSdk::Current().LogIn(Permissions(), [callback](const platform::SocialLoginResult& r) {
        // Comes first so that WaitLogin is already false when the callback or an onLogin listener
        // asks.
        MarkLoginFinished();
        // Names the outcome, never the token.
        std::string outcome = !r.error.empty() ? "error: " + r.error : r.cancelled ? "cancelled" : r.rawResult;
        engine::Log::Info("FacebookController -> Login -> result = {0}", outcome);
        if (!r.error.empty() || r.cancelled) {
            if (callback) callback(false);
            return;
        }
        bool hasToken = r.token.has_value();
        if (callback) callback(hasToken);
        // Raised after the caller's own callback, so that code has finished before the other
        // listeners react.
        if (hasToken) onLogin().Invoke();
    });
    MarkLoginStarted();
}

void FacebookController::LogOut() {
    platform::SocialSdk::Current().LogOut();
    // Raised after the SDK call returns, and also when nobody was logged in.
    onLogout().Invoke();
}

bool FacebookController::HasPermissions(const std::vector<std::string>& permissions) {
    if (!IsLogin()) return false;
    // An empty list asks for nothing, so being logged in is enough.
    if (permissions.empty()) return true;
    auto token = AccessToken();
    if (!token) return false;
    // Every requested permission must be granted: with only "email" granted, asking for "email"
    // and "user_friends" gives false.
    return std::all_of(permissions.begin(), permissions.end(), [&](const std::string& p) {
        return std::find(token->permissions.begin(), token->permissions.end(), p) != token->permissions.end();
    });
}

// Without a login the callback runs at once, before this call returns; otherwise it runs when the
// graph answers. It gets no value after a cancel, an error, an empty body or unreadable JSON, so
// callers need to test only the optional.
void FacebookController::GetUserInfo(const std::string& userId, std::function<void(std::optional<FBUserInfo>)> callback) {
    if (!IsLogin()) {
        if (callback) callback(std::nullopt);
        return;
    }
    // The field list must cover the keys in FBUserInfo::JsonFields, since the graph returns just
    // the fields asked for.
    platform::SocialSdk::Current().Graph(
        userId, "id,name,first_name,last_name,email,picture.type(normal)", [callback](const platform::SocialGraphResult& r) {
            if (r.cancelled) engine::Log::Warning("FacebookController -> GetUserInfo -> OnLoad -> Cancelled");
            if (!r.error.empty()) engine::Log::Error("FacebookController -> GetUserInfo -> OnLoad -> {0}", r.error);
            std::optional<FBUserInfo> info;
            // After a cancel or an error the raw body is the error's, never a user record.
            if (!r.cancelled && r.error.empty() && !r.rawResult.empty()) {
                // Read into a local record, so a partly filled one is never passed on.
                FBUserInfo read;
                std::string error;
                if (engine::Json::TryRead(r.rawResult, read, error)) info = std::move(read);
                else engine::Log::Error("FacebookController -> GetUserInfo -> OnLoad -> {0}", error);
            }
            if (callback) callback(info);
        });
}

}  // namespace game
