/*
 * Signs the player in to the backend by device or by Facebook token, links and unlinks those
 * identities, and reads or sets the account's name and avatar. Each request goes to PlayFabRequest
 * with two handlers, one for the answer and one for failure, which report to the caller's
 * callback; that callback may be empty. A successful login puts the player id and ticket into
 * BackendSession, where IsLogin, PlayFabId and LogOut look too. The link and account calls name no
 * player in their bodies, so a login has to come first.
 */
#include "game/online/PlayFabAuthController.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StaticValue.h"
#include "game/online/OnlineJson.h"
#include "game/online/OnlineSettings.h"
#include "game/online/PlayFabRequest.h"
#include "game/online/Utf8Text.h"
#include "platform/backend/BackendSession.h"
#include "platform/device/InstallId.h"
#include "platform/device/PlatformInfo.h"

namespace game {

namespace {

const char* const Class = "PlayFabAuthController";
engine::StaticValue<std::string> deviceId{std::string()};

void Done(const PlayFabAuthController::BoolCallback& cb, bool value) {
    if (cb) cb(value);
}

// A login's answer: the player's id and the ticket go to the session.
bool TakeLogin(const nlohmann::json& data) {
    std::string id, ticket;
    // Both members are required, within 64 and 256 bytes, and not empty; the session is touched
    // only when both pass, so a half answer cannot replace a working login.
    if (!OnlineJson::Text(data, "PlayFabId", id, true, 64) || !OnlineJson::Text(data, "SessionTicket", ticket, true, 256) ||
        id.empty() || ticket.empty())
        return false;
    platform::BackendSession::Current().SetLogin(id, ticket);
    return true;
}

}  // namespace

std::string PlayFabAuthController::DeviceId() {
    // Fetched on first use and then reused; login and linking must send the same id to mean the
    // same device.
    if (deviceId.Get().empty()) deviceId = platform::InstallId::Get(engine::Application::persistentDataPath());
    return deviceId.Get();
}

bool PlayFabAuthController::IsLogin() { return platform::BackendSession::Current().IsLoggedIn(); }

std::string PlayFabAuthController::PlayFabId() { return platform::BackendSession::Current().playerId(); }

void PlayFabAuthController::LoginWithDeviceId(bool create, BoolCallback callback) {
    nlohmann::json body{{"AndroidDeviceId", DeviceId()},
                        {"AndroidDevice", platform::PlatformName()},
                        {"OS", "Linux"},
                        {"TitleId", OnlineSettings::TitleId},
                        {"CreateAccount", create}};
    PlayFabRequest::Send(Class, "LoginWithDeviceId", "/Client/LoginWithAndroidDeviceID", std::move(body),
                         [callback](const nlohmann::json& d) {
                             // False rejects an answer without a usable id or ticket; the callback
                             // has not run yet, so success is never reported for it. Otherwise the
                             // session is filled before the callback, which may therefore send
                             // requests that need a login.
                             if (!TakeLogin(d)) return false;
                             Done(callback, true);
                             return true;
                         },
                         [callback] { Done(callback, false); });
}

void PlayFabAuthController::LoginWithFacebook(const std::string& token, bool create, BoolCallback callback) {
    nlohmann::json body{{"TitleId", OnlineSettings::TitleId}, {"AccessToken", token}, {"CreateAccount", create}};
    PlayFabRequest::Send(Class, "LoginWithFacebook", "/Client/LoginWithFacebook", std::move(body),
                         [callback](const nlohmann::json& d) {
                             if (!TakeLogin(d)) return false;
                             Done(callback, true);
                             return true;
                         },
                         [callback] { Done(callback, false); });
}

void PlayFabAuthController::LinkFacebook(const std::string& accessToken, bool force, BoolCallback callback) {
    PlayFabRequest::Send(Class, "LinkFacebook", "/Client/LinkFacebookAccount",
                         {{"AccessToken", accessToken}, {"ForceLink", force}},
                         [callback](const nlohmann::json&) {
                             Done(callback, true);
                             return true;
                         },
                         [callback] { Done(callback, false); });
}

void PlayFabAuthController::LinkWithDeviceId(bool force, BoolCallback callback) {
    // The same device members as in the device login, so that a later LoginWithDeviceId finds the
    // linked account; TitleId is sent only by the two logins.
    nlohmann::json body{{"AndroidDeviceId", DeviceId()},
                        {"AndroidDevice", platform::PlatformName()},
                        {"OS", "Linux"},
                        {"ForceLink", force}};
    PlayFabRequest::Send(Class, "LinkWithDeviceId", "/Client/LinkAndroidDeviceID", std::move(body),
                         [callback](const nlohmann::json&) {
                             Done(callback, true);
                             return true;
                         },
                         [callback] { Done(callback, false); });
}

void PlayFabAuthController::UnlinkFacebook(BoolCallback callback) {
    PlayFabRequest::Send(Class, "UnlinkFacebook", "/Client/UnlinkFacebookAccount", nlohmann::json::object(),
                         [callback](const nlohmann::json&) {
                             Done(callback, true);
                             return true;
                         },
                         [callback] { Done(callback, false); });
}

void PlayFabAuthController::GetAccountInfo(std::function<void(std::optional<UserAccountInfo>)> callback) {
    PlayFabRequest::Send(Class, "GetAccountInfo", "/Client/GetAccountInfo", nlohmann::json::object(),
                         [callback](const nlohmann::json& d) {
                             // A record that does not parse is refused before the callback, so a
                             // value reaching the caller has been parsed; failure arrives as
                             // nullopt.
                             auto info = UserAccountInfo::FromJson(d);
                             if (!info) return false;
                             if (callback) callback(info);
                             return true;
                         },
                         [callback] {
                             if (callback) callback(std::nullopt);
                         });
}

void PlayFabAuthController::SetAccountInfo(const std::string& username, const std::string& avatarUrl,
                                           BoolCallback callback) {
    struct Join {
        int counter = 1;
        bool result = true;
    };
    // Shared, because both requests' handlers can run after this function has returned and have to
    // count in the same place.
    auto join = std::make_shared<Join>();
    auto complete = [join, callback](bool success) {
        // Once one part has failed, the result stays false even if the other succeeds.
        join->result = join->result && success;
        if (--join->counter != 0) return;
        engine::Log::Info("PlayFabAuthController -> SetAccountInfo -> result = '{0}'", join->result);
        Done(callback, join->result);
    };
    SetUserTitleDisplayName(username, complete);
    join->counter = 2;
    SetUserAvatarUrl(avatarUrl, complete);
}

std::string PlayFabAuthController::ShortenDisplayName(const std::string& name) {
    // Lengths are in characters, not bytes. A name that fits is returned untouched, spaces
    // included.
    if (Utf8Text::Length(name) <= size_t(DisplayNameMax)) return name;
    std::string result;
    size_t count = 0;
    size_t start = 0;
    // `start` equals the size when the name ends in a space, giving an empty last word; after the
    // final word it is one more, which ends the loop before substr could throw.
    while (start <= name.size()) {
        size_t space = name.find(' ', start);
        std::string word = name.substr(start, space == std::string::npos ? std::string::npos : space - start);
        start = space == std::string::npos ? name.size() + 1 : space + 1;
        // Trim what a single-space split leaves around a word.
        size_t a = word.find_first_not_of(" \t\r\n");
        size_t b = word.find_last_not_of(" \t\r\n");
        word = a == std::string::npos ? std::string() : word.substr(a, b - a + 1);
        // Words of 10, 12 and 8 characters: 10, a space makes 11, the second 23, a space 24, so at
        // most DisplayNameMax minus 24 characters of the third remain.
        size_t limit = size_t(DisplayNameMax) - count;
        if (Utf8Text::Length(word) > limit) word = Utf8Text::Left(word, limit);
        result += word;
        count += Utf8Text::Length(word);
        if (count < 24) {
            result += ' ';
            ++count;
        }
        if (count > 24) break;
    }
    return result;
}

// The name is shortened before sending, so the backend may hold a shorter one than the caller
// gave.
void PlayFabAuthController::SetUserTitleDisplayName(const std::string& username, BoolCallback callback) {
    PlayFabRequest::Send(Class, "SetUserTitleDisplayName", "/Client/UpdateUserTitleDisplayName",
                         {{"DisplayName", ShortenDisplayName(username)}},
                         [callback](const nlohmann::json&) {
                             Done(callback, true);
                             return true;
                         },
                         [callback] { Done(callback, false); });
}

void PlayFabAuthController::SetUserAvatarUrl(const std::string& imageUrl, BoolCallback callback) {
    PlayFabRequest::Send(Class, "SetUserAvatarUrl", "/Client/UpdateAvatarUrl", {{"ImageUrl", imageUrl}},
                         [callback](const nlohmann::json&) {
                             Done(callback, true);
                             return true;
                         },
                         [callback] { Done(callback, false); });
}

// Acts on the session alone: no PlayFabRequest goes out from here, and the cached device id is
// kept for the next login.
void PlayFabAuthController::LogOut() { platform::BackendSession::Current().LogOut(); }

}  // namespace game
