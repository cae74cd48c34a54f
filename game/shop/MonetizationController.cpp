/*
 * Answers timing questions by comparing the analytics data (last show times, session number, game
 * day) with a limit given directly or read from the remote config. The overloads that take a key
 * fetch the number through RemoteInt; those for show times and sessions then pass it to the
 * overload that takes an int. Initialize ties the object to the global event bus and the
 * destructor unties it.
 */
#include "game/shop/MonetizationController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/AppEventsController.h"
#include "game/online/AnalyticsAdditionalData.h"
#include "game/online/AnalyticsController.h"

namespace game {

namespace {

// The comparison is strict: with a wait of 30, exactly 30 seconds is still too early. If the local
// clock is set back, the difference can turn negative and the answer stays false until the clock
// catches up.
bool MoreSecondsSince(const engine::DateTime& last, int seconds) {
    const engine::DateTime now = engine::Runtime::Current().Clock().NowLocal();
    return (now - last).TotalSeconds() > seconds;
}

}  // namespace

void MonetizationController::Initialize() {
    auto& bus = AppEventsController::onHappenedGlobalAction();
    bus.Remove(this, &MonetizationController::OnHappenedAction);
    bus.Add(this, &MonetizationController::OnHappenedAction);
    if (EnableLogs.Get()) engine::Log::Info("MonetizationController -> Initialize");
}

MonetizationController::~MonetizationController() {
    // The bus is touched only while a runtime exists, as this object may be destroyed after it.
    if (engine::Runtime::HasCurrent())
        AppEventsController::onHappenedGlobalAction().Remove(this, &MonetizationController::OnHappenedAction);
}

int MonetizationController::RemoteInt(ERemoteConfigKey key) {
    // A value that does not parse reads as the default 0 (the remote values log it).
    return RemoteConfigController::GetValue<int>(key, 0);
}

bool MonetizationController::CheckLastInterShowTime(int waitTimeSeconds) {
    return MoreSecondsSince(AnalyticsController::AdditionalData().InterShowLastTime, waitTimeSeconds);
}

// A value of 0, which is also the fallback, does not switch the check off: it passes once any time
// has passed.
bool MonetizationController::CheckLastInterShowTime(ERemoteConfigKey key) {
    const int v = RemoteInt(key);
    return v != -1 && CheckLastInterShowTime(v);
}

bool MonetizationController::CheckLastRewardedShowTime(int waitTimeSeconds) {
    return MoreSecondsSince(AnalyticsController::AdditionalData().RewardedShowLastTime, waitTimeSeconds);
}

bool MonetizationController::CheckLastRewardedShowTime(ERemoteConfigKey key) {
    const int v = RemoteInt(key);
    return v != -1 && CheckLastRewardedShowTime(v);
}

bool MonetizationController::CheckSessionStart(int session) {
    return AnalyticsController::AdditionalData().SessionNumber() >= session;
}

bool MonetizationController::CheckSessionStart(ERemoteConfigKey key) { return CheckSessionStart(RemoteInt(key)); }

// The limit is inclusive, so a value of 3 passes from day 3 on. Here -1 has no special meaning and
// simply acts as a very low limit.
bool MonetizationController::CheckStartDay(ERemoteConfigKey key) {
    return AnalyticsController::AdditionalData().CurrentGameDay() >= RemoteInt(key);
}

}  // namespace game
