#pragma once
// The mediation adapter. So far only its start: Initialize starts the mediation SDK once and
// OnInitialized is raised on the main thread when the SDK reports that it is ready. Ad units and
// their results come with the advertising layer.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class ApplovinAdsManager {
public:
    static engine::Event<>& OnInitialized() { return S().OnInitialized; }
    static bool IsInitialized() { return S().initialized; }
    static void Initialize();
    // True once Initialize has asked the SDK to start.
    static bool IsSdkStarted() { return S().started; }
    // The debug flag the adapter was made with (the application root's developer flag).
    static bool IsDebug() { return S().debug; }
    static void SetDebug(bool debug) { S().debug = debug; }
    // Whether the consent popup must be shown before the SDK starts; no consent region rules yet.
    static bool ShouldShowGDPR() { return false; }

private:
    struct State {
        engine::Event<> OnInitialized;
        bool initialized = false;
        bool started = false;
        bool debug = false;
    };
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }
};

}  // namespace game
