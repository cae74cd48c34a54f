/*
 * Feeds elapsed minutes to the OnUpdate listeners from two sources, the frame-by-frame Update and
 * the one-off CallOnNewLaunch, both through AddMoreDeltaMinutes. Pausing and quitting write the
 * local time to the preferences, and ReduceMinimizeTime shifts that stored time. The events and
 * the catch-up flag live in the runtime's singletons, so the static calls need no component.
 */
#include "game/core/TimeController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/PrefsManager.h"

namespace game {

engine::DateTime TimeController::GetCurrentTime() { return engine::Runtime::Current().Clock().NowLocal(); }

void TimeController::AddMoreDeltaMinutes(float minutesDelta) {
    auto& e = Statics().OnUpdate;
    if (!e.Empty()) e.Invoke(minutesDelta);
}

void TimeController::CallOnNewLaunch(const engine::DateTime& lastMinimizeTime) {
    auto& clock = engine::Runtime::Current().Clock();
    // Both ends through the zone rules, so a daylight-saving change between them adds no hour.
    engine::TimeSpan span = clock.NowUtc() - clock.ToUtc(lastMinimizeTime);
    float minutes = static_cast<float>(span.TotalMinutes());
    // A clock that was set back gives a negative span; it ends here, before the listeners hear of
    // it.
    if (!(minutes > 0)) return;
    auto& statics = Statics();
    // Putting the earlier value back, not false, keeps the flag up when a listener starts another
    // catch-up inside this one.
    const bool outer = statics.CatchUpTick;
    statics.CatchUpTick = true;
    AddMoreDeltaMinutes(minutes);
    statics.CatchUpTick = outer;
    engine::Log::Info("TimeController -> CallOnNewLaunch -> {0} minutes", static_cast<long long>(std::trunc(minutes)));
}

void TimeController::ReduceMinimizeTime(engine::TimeSpan timeSpan) {
    auto stored = PrefsManager::GetDateTime(EPrefsKey::last_minimize_time, engine::DateTime::MaxValue(), false);
    PrefsManager::SetDateTime(EPrefsKey::last_minimize_time, stored.Add(-timeSpan), false, true);
}

void TimeController::StoreMinimizeTime() {
    PrefsManager::SetDateTime(EPrefsKey::last_minimize_time, GetCurrentTime(), false, true);
}

void TimeController::OnWake() {
    CreatedComponentSingleton::OnWake();
    if (IsInstance()) SetDontDestroy();
}

// deltaTime is in seconds: a frame of 0.03 s gives 0.0005 minutes.
void TimeController::Update() { AddMoreDeltaMinutes(engine::Time::deltaTime() / 60.f); }

void TimeController::OnApplicationPause(bool paused) {
    if (paused) {
        StoreMinimizeTime();
        return;
    }
    auto& e = Statics().OnFromPause;
    if (!e.Empty()) e.Invoke();
}

void TimeController::OnAppQuit() {
    CreatedComponentSingleton::OnAppQuit();
    StoreMinimizeTime();
}

}  // namespace game
