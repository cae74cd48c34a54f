#pragma once
// Start of the remote-configuration platform: its dependency check runs once per process and its
// result is announced on the main thread. The remote values wait for it (RemoteConfigController).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "game/online/EFirebaseUserProperty.h"

namespace game {

class FirebaseController {
public:
    static bool EnableLogs() { return S().EnableLogs; }
    static void SetEnableLogs(bool value) { S().EnableLogs = value; }
    static bool Initialized() { return S().Initialized; }
    static void SetInitialized(bool value) { S().Initialized = value; }
    // True when the platform's dependencies are available.
    static engine::Event<bool>& onInitialized() { return S().onInitialized; }

    // Nothing while the platform is started or starting.
    static void Initialize();
    static void SetUserProperty(EFirebaseUserProperty userProperty, const std::string& value);
    static void SetUserProperty(const std::string& key, const std::string& value);

private:
    struct State {
        bool EnableLogs = true;
        bool Initialized = false;
        bool _initializing = false;
        engine::Event<bool> onInitialized;
    };
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }
};

}  // namespace game
