/*
 * Adapts the backend session to the cloud save interface: login state, load and save each come
 * back through a callback, which may be empty.
 */
#include "game/online/AndroidCloudSaveWrapper.h"

#include "engine/core/Runtime.h"
#include "game/online/OnlineSettings.h"
#include "platform/backend/BackendSession.h"

namespace game {

// Starts no login: it reads the current state and posts that value to the main thread, so a later
// change is not reflected.
void AndroidCloudSaveWrapper::Authenticate(std::function<void(bool)> callback) {
    bool logged = platform::BackendSession::Current().IsLoggedIn();
    engine::Runtime::Current().MainThread().Post([callback, logged] {
        if (callback) callback(logged);
    });
}

void AndroidCloudSaveWrapper::LoadGame(std::function<void(bool, const std::string&)> callback) {
    platform::BackendSession::Current().Call(
        OnlineSettings::Client(), "/Cloud/LoadGame", nlohmann::json::object(), [callback](const platform::BackendReply& r) {
            auto data = r.ok ? r.data.find("Data") : r.data.end();
            // Success needs a "Data" field holding text or null. Null gives success with an empty
            // string, while a missing field or a number gives failure with an empty string.
            bool ok = r.ok && data != r.data.end() && (data->is_string() || data->is_null());
            std::string text = ok && data->is_string() ? data->get<std::string>() : std::string();
            if (callback) callback(ok, text);
        });
}

void AndroidCloudSaveWrapper::SaveGame(const std::string& gameData, std::function<void(bool, const std::string&)> callback) {
    platform::BackendSession::Current().Call(OnlineSettings::Client(), "/Cloud/SaveGame", {{"Data", gameData}},
                                             [callback](const platform::BackendReply& r) {
                                                 // On failure the message joins the reply's error and
                                                 // message with a space.
                                                 if (callback) callback(r.ok, r.ok ? "saved" : r.error + " " + r.message);
                                             });
}

}  // namespace game
