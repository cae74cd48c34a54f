#pragma once
// The game's minute clock: every frame's duration in minutes to its listeners, the time the
// application last went to the background, and the catch-up of the minutes spent away.
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/core/CreatedComponentSingleton.h"

namespace game {

class TimeController : public CreatedComponentSingleton<TimeController> {
public:
    static engine::Event<float>& OnUpdate() { return Statics().OnUpdate; }
    static engine::Event<>& OnFromPause() { return Statics().OnFromPause; }
    static engine::DateTime GetCurrentTime();

    static void AddMoreDeltaMinutes(float minutesDelta);
    // One tick with every minute since `lastMinimizeTime` (local time); nothing for a span <= 0.
    static void CallOnNewLaunch(const engine::DateTime& lastMinimizeTime);
    // True while the catch-up tick is being delivered: a listener that ticked through the span
    // itself (the wallet, across field screens) takes only what it missed.
    static bool IsCatchUpTick() { return Statics().CatchUpTick; }
    static void ReduceMinimizeTime(engine::TimeSpan timeSpan);

    void OnWake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnAppQuit() override;

private:
    struct StaticState {
        engine::Event<float> OnUpdate;
        engine::Event<> OnFromPause;
        bool CatchUpTick = false;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    static void StoreMinimizeTime();
};

}  // namespace game
