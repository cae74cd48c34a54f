#pragma once
// Local stand-in for the advertising mediation SDK's start: Initialize answers on the main thread
// (through the dispatcher, or after a scripted delay), never inside the call. Ad units come with
// the advertising layer.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class MediationSdk {
public:
    MediationSdk() = default;
    static MediationSdk& Instance();

    // Test policy: unscaled seconds before the start is answered.
    void ScriptInitializeDelay(double seconds) { _delay = seconds; }

    // A second call while starting or started only adds its callback; a started SDK answers next frame.
    void Initialize(std::function<void()> done);
    bool IsInitialized() const { return _initialized; }
    bool IsInitializing() const { return _initializing; }

private:
    void Finish();

    bool _initialized = false;
    bool _initializing = false;
    double _delay = 0;
    std::vector<std::function<void()>> _waiting;
};

}  // namespace platform
