/*
 * Checks the controller that reports passing time in minutes: a tick for frames, and one larger
 * tick for the time spent away. Tests listen on the static OnUpdate event and move the test clock
 * or run frames themselves. The moment the game was left is kept in the preferences under
 * last_minimize_time, which pause and quit write and ReduceMinimizeTime shifts.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Time.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimeController.h"
#include "support/TestRuntime.h"

using game::EPrefsKey;
using game::PrefsManager;
using game::TimeController;

class TimeControllerTest : public testing_support::RuntimeTest {
protected:
    std::vector<float> ticks;
    void Listen() { TimeController::OnUpdate().Add(this, [this](float m) { ticks.push_back(m); }); }
};

TEST_F(TimeControllerTest, FrameMinutesFollowScaledTime) {
    // Asking for the instance creates the controller, without which no frame ticks would arrive.
    TimeController::Instance();
    Listen();
    rt->Frames(1, 0.03f);
    ASSERT_FALSE(ticks.empty());
    // Seconds become minutes: 0.03 / 60 = 0.0005.
    EXPECT_FLOAT_EQ(ticks.back(), 0.0005f);
    engine::Time::set_timeScale(0);
    rt->Frames(1, 0.03f);
    // With time scaled to 0 the listener still hears a tick, but of zero length.
    EXPECT_FLOAT_EQ(ticks.back(), 0.f);
}

TEST_F(TimeControllerTest, CatchUpDeliversOneTickWithTheWholeSpan) {
    Listen();
    auto now = rt->runtime().Clock().NowLocal();
    TimeController::CallOnNewLaunch(now.AddMinutes(-90.5));
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_NEAR(ticks[0], 90.5f, 1e-3);
    // The tick keeps the half minute, while the log shows whole minutes only.
    EXPECT_TRUE(rt->logs().Contains("TimeController -> CallOnNewLaunch -> 90 minutes"));

    TimeController::CallOnNewLaunch(now.AddMinutes(10));  // in the future: nothing
    // A span of about zero gives no tick either, so the count stays at 1.
    TimeController::CallOnNewLaunch(rt->runtime().Clock().NowLocal());
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimeControllerTest, CatchUpAcrossDaylightSavingCountsRealMinutes) {
    const char* old = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    // The C library picks up the changed TZ through tzset; it is called again after the old value
    // is restored, since the zone is shared by the whole process.
    tzset();
    rt->clock().UseSystemZone();
    // Left at 01:30 local on the night clocks go forward (2024-03-31); back 60 real minutes later.
    auto left = *engine::DateTime::FromCivil(2024, 3, 31, 1, 30, 0, 0, engine::DateTimeKind::Local);
    rt->clock().SetLocal(left);
    rt->clock().Advance(engine::TimeSpan::FromMinutes(60));
    EXPECT_EQ(rt->runtime().Clock().NowLocal().Hour(), 3);  // the wall clock shows 03:30
    Listen();
    TimeController::CallOnNewLaunch(left);
    ASSERT_EQ(ticks.size(), 1u);
    // Local times jump from 02:00 to 03:00 that night, so subtracting wall clock readings, 01:30
    // from 03:30, would give 120 minutes instead of the 60 that passed.
    EXPECT_NEAR(ticks[0], 60.f, 1e-3);
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(TimeControllerTest, PauseAndQuitStoreTheTimeAndResumeRaisesFromPause) {
    TimeController::Instance();
    int fromPause = 0;
    TimeController::OnFromPause().Add(this, [&] { ++fromPause; });
    rt->runtime().Pause(true);
    auto first = PrefsManager::GetDateTime(EPrefsKey::last_minimize_time, engine::DateTime::MinValue(), false);
    rt->runtime().Pause(false);
    EXPECT_EQ(fromPause, 1);
    rt->clock().Advance(engine::TimeSpan::FromMinutes(5));
    rt->runtime().Pause(true);
    auto second = PrefsManager::GetDateTime(EPrefsKey::last_minimize_time, engine::DateTime::MinValue(), false);
    // The second pause overwrites the stored time, so the gap equals the 5 minutes the clock was
    // moved.
    EXPECT_NEAR((second - first).TotalMinutes(), 5.0, 1e-6);
    rt->runtime().Pause(false);
    rt->clock().Advance(engine::TimeSpan::FromMinutes(5));
    rt->runtime().Quit();
    // The game was resumed before quitting, so this later value was written by Quit and not by a
    // pause.
    auto third = PrefsManager::GetDateTime(EPrefsKey::last_minimize_time, engine::DateTime::MinValue(), false);
    EXPECT_NEAR((third - second).TotalMinutes(), 5.0, 1e-6);
}

TEST_F(TimeControllerTest, ReduceMinimizeTime) {
    auto noon = *engine::DateTime::FromCivil(2025, 1, 10, 12, 0, 0, 0, engine::DateTimeKind::Local);
    PrefsManager::SetDateTime(EPrefsKey::last_minimize_time, noon, false, true);
    TimeController::ReduceMinimizeTime(engine::TimeSpan::FromMinutes(60));
    auto v = PrefsManager::GetDateTime(EPrefsKey::last_minimize_time, engine::DateTime::MinValue(), false);
    EXPECT_EQ(v.Hour(), 11);

    // With no stored time, the reduction starts from the latest possible date. The result,
    // MaxValue less 60 minutes, is saved, so the read below does not fall back to its MinValue
    // default.
    PrefsManager::DeleteKey(EPrefsKey::last_minimize_time, "", false, true);
    TimeController::ReduceMinimizeTime(engine::TimeSpan::FromMinutes(60));
    v = PrefsManager::GetDateTime(EPrefsKey::last_minimize_time, engine::DateTime::MinValue(), false);
    EXPECT_EQ(v.ToTimestamp(), engine::DateTime::MaxValue().AddMinutes(-60).ToTimestamp());
}
