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

private:
    struct State {
        engine::Event<> OnInitialized;
        bool initialized = false;
        bool started = false;
    };
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }
};

}  // namespace game
