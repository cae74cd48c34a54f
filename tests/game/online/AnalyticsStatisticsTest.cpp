/*
 * Checks the session, game-day, play-time and level-loading statistics kept behind
 * AnalyticsController::AdditionalData(). Tests raise app events or application callbacks, move the
 * runtime's clock by hand, and read the statistics or their stored prefs values. The fixture sets
 * the clock before initialising the controller, so every duration starts from a known instant. The
 * last test stands apart and covers reading the key from a damaged settings file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/AppCallbacksManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/online/AnalyticsConfigs.h"
#include "game/online/AnalyticsController.h"
#include "support/TestRuntime.h"

using game::AnalyticsController;
using game::EAppEvent;
using game::EPrefsKey;
using game::PrefsManager;

namespace {

class StatisticsTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Late evening is chosen so that small steps cross midnight: one hour gives 23:00 on the
        // same day, two more give 01:00 on 11 May.
        rt->clock().SetUtc(*engine::DateTime::FromCivil(2024, 5, 10, 22, 0, 0));
        // Must come after SetUtc; otherwise the jump to 2024 could count as time in game.
        AnalyticsController::Initialize();
    }
    game::AnalyticsAdditionalData& Stats() { return AnalyticsController::AdditionalData(); }
    // Goes through the app event rather than the counters, so the statistics' own listener is
    // tested too.
    void Session() { game::AppEventsController::LogAction(EAppEvent::SessionStart); }
};

}  // namespace

TEST_F(StatisticsTest, SessionsAreCountedInAllAndPerUtcDay) {
    EXPECT_EQ(Stats().SessionNumber(), 0);
    EXPECT_EQ(Stats().CurrentGameDay(), 0);
    Session();
    EXPECT_EQ(Stats().SessionNumber(), 1);
    EXPECT_EQ(Stats().SessionNumberPerDay(), 1);
    // A non-zero value set by hand, so that the reset by the next session is visible.
    Stats().LevelsCompletedPerSession = 3;
    rt->AdvanceWallClock(engine::TimeSpan::FromHours(1));  // 23:00, the same UTC day
    Session();
    EXPECT_EQ(Stats().SessionNumber(), 2);
    EXPECT_EQ(Stats().SessionNumberPerDay(), 2);
    EXPECT_EQ(Stats().LevelsCompletedPerSession, 0);  // a new session starts the count again
    rt->AdvanceWallClock(engine::TimeSpan::FromHours(2));  // past midnight UTC
    Session();
    EXPECT_EQ(Stats().SessionNumber(), 3);
    // The daily count starts again at 1 while the total goes on to 3.
    EXPECT_EQ(Stats().SessionNumberPerDay(), 1);
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::session_number), 3);
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::session_number_per_day), 1);
    // Scene unloads do not drop the statistics' listener.
    game::AppEventsController::LogAction(EAppEvent::Ads_Rewarded_Complete);
    EXPECT_TRUE(Stats().AdsWatcher());
    game::AppEventsController::LogAction(EAppEvent::LevelRewarded);
    // The third session had reset the count to 0, so one rewarded level makes it 1.
    EXPECT_EQ(Stats().LevelsCompletedPerSession, 1);
}

TEST_F(StatisticsTest, TheGameDayTurnsTwentyFourHoursAfterInstallation) {
    AnalyticsController::AdditionalData().SetInstallTime(rt->runtime().Clock().NowUtc());
    rt->AdvanceWallClock(engine::TimeSpan::FromHours(3));  // past local and UTC midnight
    // It is 01:00 on the next date, but only 3 hours after installation, so the day is still 0.
    EXPECT_EQ(Stats().CurrentGameDay(), 0);
    rt->AdvanceWallClock(engine::TimeSpan::FromHours(21));
    // 3 + 21 = 24 hours exactly, so the limit itself already belongs to day 1.
    EXPECT_EQ(Stats().CurrentGameDay(), 1);
}

TEST_F(StatisticsTest, TimeWhilePausedCountsForNeither) {
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(100));
    auto* callbacks = game::AppCallbacksManager::Instance();
    callbacks->onApplicationPause.Invoke(true);
    EXPECT_NEAR(Stats().TimeInGame(), 100.f, 0.01f);
    float beforePause = PrefsManager::GetFloat(EPrefsKey::last_quest);
    EXPECT_NEAR(beforePause, 100.f, 0.01f);  // a pause stores what was just read
    // This hour falls between pause and resume and must not show up in either time.
    rt->AdvanceWallClock(engine::TimeSpan::FromHours(1));
    callbacks->onApplicationPause.Invoke(false);
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(10));
    callbacks->onApplicationQuit.Invoke();
    // 100 seconds before the pause + 10 after it = 110.
    EXPECT_NEAR(Stats().TimeInGame(), 110.f, 0.01f);
    EXPECT_NEAR(Stats().TimeFromLastQuest(), 110.f, 0.01f);
}

TEST_F(StatisticsTest, AQuestRestartsTheTimeSinceTheLastQuest) {
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(50));
    EXPECT_NEAR(Stats().TimeFromLastQuest(), 50.f, 0.01f);
    Stats().SetTimeLastQuest();
    EXPECT_NEAR(Stats().TimeFromLastQuest(), 0.f, 0.01f);
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(7));
    EXPECT_NEAR(Stats().TimeFromLastQuest(), 7.f, 0.01f);
    // 50 + 7 = 57: restarting the quest time leaves the total time in game alone.
    EXPECT_NEAR(Stats().GetTimeInGame(true), 57.f, 0.01f);
}

TEST_F(StatisticsTest, LevelLoadingTimeAndTheDeveloperDump) {
    Stats().TriggerStartLevelLoading();
    rt->AdvanceWallClock(engine::TimeSpan::FromMilliseconds(250));
    EXPECT_EQ(Stats().MeasureLevelStartTime(), 250);
    rt->AdvanceWallClock(engine::TimeSpan::FromMinutes(2));
    // No new trigger came in between, so this still measures from the first one: 250 ms + 120000
    // ms = 120250 ms, long enough to be logged as an error.
    Stats().MeasureLevelStartTime();
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error,
                                    "AnalyticsAdditionalData -> MeasureLevelStartTime -> big levelstartLoading 120250ms"));
    Session();
    std::string dump = Stats().PrintData();
    EXPECT_NE(dump.find("SessionNumber: 1\n"), std::string::npos);
    EXPECT_NE(dump.find("CurrentGameDay: 0\n"), std::string::npos);
    EXPECT_TRUE(rt->logs().Contains("AnalyticsAdditionalData -> PrintData \r\n'InstallTime: "));
}

TEST_F(StatisticsTest, AnUnreadableSettingsFileGivesNoKeyAndQuotesNothing) {
    // The text stops inside the value, with no closing quote or brace, so parsing fails after the
    // key has been read.
    std::ofstream(std::filesystem::path(rt->dataDir()) / "settings.json") << R"({"attribution_dev_key": "k-123)";
    EXPECT_EQ(game::AnalyticsConfigs::ReadDevKey(rt->dataDir()), "");
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "AnalyticsConfigs -> ReadDevKey"));
    // A nlohmann parse error quotes the last text it read, so logging that message as it stands
    // would put the key in the log.
    EXPECT_FALSE(rt->logs().Contains("k-123"));
}
