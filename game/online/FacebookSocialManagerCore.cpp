/*
 * Runs login for the social manager in two stages: first the SDK session, then a request for the
 * user's name. Login counts as done only after the second stage, when isLoggedIn is set and the
 * login delegates run. The delegates get an error text, empty on success. Start-up goes through
 * FBWrapper, whose event calls back here, and a liveness token guards the answers that come later.
 */
#include "game/online/FacebookSocialManagerCore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonReader.h"
#include "game/online/FBWrapper.h"
#include "platform/social/SocialSdk.h"

namespace game {

namespace {

platform::SocialSdk& Sdk() { return platform::SocialSdk::Current(); }

// A member's text as the graph record prints it, without the quotes around it.
std::string Trimmed(const nlohmann::json& value) {
    // Values other than strings are printed as JSON, so 5 becomes "5" and null becomes "null". A
    // text made only of quotes ends up empty.
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    size_t begin = text.find_first_not_of('"');
    if (begin == std::string::npos) return {};
    size_t end = text.find_last_not_of('"');
    return text.substr(begin, end - begin + 1);
}

}  // namespace

const std::vector<std::string>& FacebookSocialManagerCore::REQUIRED_READ_PERMISSIONS() {
    static const std::vector<std::string> p = {"public_profile"};
    return p;
}

FacebookSocialManagerCore::~FacebookSocialManagerCore() {
    // The event belongs to the runtime, so at shutdown there may be nothing left to unsubscribe
    // from. While a runtime exists the removal is needed, or the event would call a destroyed
    // object.
    if (engine::Runtime::HasCurrent()) FBWrapper::onInitialized().Remove(this, &FacebookSocialManagerCore::OnInitComplete);
}

void FacebookSocialManagerCore::Init() {
    if (FBWrapper::IsInitialized()) {
        OnInitComplete();
        return;
    }
    // Subscribed before Initialize, which raises the event at once when the SDK is already up.
    FBWrapper::onInitialized().Add(this, &FacebookSocialManagerCore::OnInitComplete);
    FBWrapper::Initialize();
}

void FacebookSocialManagerCore::OnInitComplete() {
    isInit = true;
    // The empty text means that no error occurred.
    onInitCompletedDelegates.Invoke(std::string());
}

bool FacebookSocialManagerCore::IsInit() const { return FBWrapper::IsInitialized() && isInit; }

// A live SDK session is not enough: isLoggedIn turns true only after the profile has been read.
bool FacebookSocialManagerCore::IsLoggedIn() const { return IsInit() && Sdk().IsLoggedIn() && isLoggedIn; }

std::string FacebookSocialManagerCore::AccessToken() const {
    const auto& token = Sdk().CurrentToken();
    // Without a token the result is an empty text, so callers need no separate test; UserId
    // follows the same rule.
    return token ? token->token : std::string();
}

std::string FacebookSocialManagerCore::UserId() const {
    const auto& token = Sdk().CurrentToken();
    return token ? token->userId : std::string();
}

void FacebookSocialManagerCore::Login() {
    Reset();
    const auto& required = REQUIRED_READ_PERMISSIONS();
    const auto& token = Sdk().CurrentToken();
    bool holdsAll = std::all_of(required.begin(), required.end(), [&](const std::string& p) {
        // A missing token fails the test for the first permission, so holdsAll is false.
        return token && std::find(token->permissions.begin(), token->permissions.end(), p) != token->permissions.end();
    });
    if (Sdk().IsLoggedIn() && holdsAll) {
        // An open session with the needed permission skips the login dialog and goes straight to
        // the profile request.
        OnLoginAnswer({}, {});
        return;
    }
    // The answer may come after this object is gone. The weak pointer expires with _alive, and it
    // must be tested before any use of this.
    Sdk().LogIn(required, [this, alive = std::weak_ptr<bool>(_alive)](const platform::SocialLoginResult& r) {
        if (!alive.expired()) OnLoginAnswer(r.error, r.rawResult);
    });
}

void FacebookSocialManagerCore::OnLoginAnswer(const std::string& error, const std::string& rawResult) {
    // The session decides, not the error text: if the SDK is logged in, an error passed along is
    // ignored. A cancel without a text is reported as "Unknown_error".
    if (Sdk().IsLoggedIn()) {
        Sdk().Graph("me", "first_name,last_name,gender",
                    [this, alive = std::weak_ptr<bool>(_alive)](const platform::SocialGraphResult& r) {
                        if (!alive.expired()) OnFBGetCurrentUserCallback(r);
                    });
        return;
    }
    std::string reason = error.empty() ? "Unknown_error" : error;
    engine::Log::Warning("FBSocialManager error login: {0}; <{1}> ", reason, rawResult);
    onLoginDelegates.Invoke(reason);
}

void FacebookSocialManagerCore::OnFBGetCurrentUserCallback(const platform::SocialGraphResult& result) {
    std::string error;
    if (!result.error.empty()) {
        error = result.error;
    } else {
        // Starts as null, which is not an object, so a body that yields no object ends in the
        // "Response is empty" branch.
        nlohmann::json doc;
        std::string parseError;
        engine::JsonReader::TryParse(result.rawResult, doc, parseError);
        if (doc.is_object()) {
            // Both names are required, and when both are missing the last name's error replaces
            // the first. With only "first_name" present, UserFirstName is set but the login still
            // fails.
            if (auto it = doc.find("first_name"); it != doc.end()) UserFirstName = Trimmed(*it);
            else error = "Can not find first_name field in response: " + result.rawResult;
            if (auto it = doc.find("last_name"); it != doc.end()) UserSecondName = Trimmed(*it);
            else error = "Can not find last_name field in response: " + result.rawResult;
            // Gender is optional; its absence leaves the member as it was and raises no error.
            if (auto it = doc.find("gender"); it != doc.end()) UserGender = Trimmed(*it);
        } else {
            error = "Response is empty: " + result.rawResult;
        }
    }
    // Set before the delegates run, so a listener that calls IsLoggedIn sees the new state.
    isLoggedIn = error.empty();
    if (!error.empty()) engine::Log::Error("ERROR: FBSocialManagerCore: OnFBGetCurrentUserCallback: {0}", error);
    onLoginDelegates.Invoke(error);
}

// Without complete only this object forgets the login. The SDK session stays open, so the next
// Login can take the short way without a dialog.
void FacebookSocialManagerCore::Logout(bool complete) {
    if (!IsInit()) return;
    isLoggedIn = false;
    Reset();
    if (complete) Sdk().LogOut();
}

void FacebookSocialManagerCore::SendHelpRequest() {}  // Empty by design: the network has no help requests.

// An invitation names no recipient, whereas SendGift passes the given id in the same place.
void FacebookSocialManagerCore::ShowInviteBox() { Sdk().AppRequest("Invite!", {}); }

void FacebookSocialManagerCore::SendGift(const std::string& objectID) { Sdk().AppRequest("Gifts!", objectID); }

}  // namespace game
