/*
 * Starts the remote-configuration platform through an asynchronous dependency check and forwards
 * user properties to it once that check has succeeded. The state sits in one record held by the
 * runtime, which the check's callback fetches again when it answers. Properties set before that
 * are dropped, not queued.
 */
#include "game/online/FirebaseController.h"

#include "engine/core/Log.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace game {

void FirebaseController::Initialize() {
    auto& s = S();
    if (s.Initialized || s._initializing) return;
    s._initializing = true;
    platform::RemoteConfigService::Instance().CheckAndFixDependenciesAsync([](platform::DependencyStatus status) {
        auto& st = S();
        if (status == platform::DependencyStatus::Available) {
            st.Initialized = true;
            engine::Log::Info("Firebase onInitialized: {0}", engine::EnumToString(status));
        } else {
            st.Initialized = false;
            engine::Log::Error("Could not resolve all Firebase dependencies: {0}", engine::EnumToString(status));
        }
        // Listeners run while _initializing is still set, so a handler that calls Initialize
        // starts no second check, even after a failed one.
        st.onInitialized.Invoke(st.Initialized);
        st._initializing = false;
    });
}

void FirebaseController::SetUserProperty(EFirebaseUserProperty userProperty, const std::string& value) {
    if (!Initialized()) return;
    SetUserProperty(engine::EnumToString(userProperty), value);
}

void FirebaseController::SetUserProperty(const std::string& key, const std::string& value) {
    if (!Initialized()) return;
    engine::Log::Info("FirebaseController -> SetUserProperty -> key = {0} value = {1}", key, value);
    platform::RemoteConfigService::Instance().SetUserProperty(key, value);
}

}  // namespace game
