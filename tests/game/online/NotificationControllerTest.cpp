// Local notifications on a fixed time zone (UTC+2): the text rotation, the reminder tables, quiet
// hours, the launch report, and delivery by the stand-in service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/PrefsManager.h"
#include "game/online/NotificationController.h"
#include "platform/notifications/LocalNotificationService.h"
#include "support/TestRuntime.h"

namespace {

using namespace game;
using engine::DateTime;
using engine::TimeSpan;

// Each test on this fixture starts at noon on 10 March 2026 in a zone two hours ahead of UTC, so
// expected deliveries can be written as plain local hours.
class NotificationControllerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        rt->clock().SetFixedOffset(TimeSpan::FromHours(2));
        rt->clock().SetLocal(*DateTime::FromCivil(2026, 3, 10, 12, 0, 0));
        platform::LocalNotificationService::Current().SetDesktop(false);
        RemoteConfigController::RemoteConfig_().SetValue(ERemoteConfigKey::notif_ret_enable, "true", true);
        RemoteConfigController::RemoteConfig_().SetValue(ERemoteConfigKey::notif_game_enable, "true", true);
    }
    // Gives the controller already initialised. Tests about the state before that call Instance()
    // directly instead.
    NotificationController& Made() {
        auto* n = NotificationController::Instance();
        n->Initialize();
        return *n;
    }
    // The list is returned by value, so one taken before a pause, a return or a frame does not
    // follow later changes. Ask again after each step.
    std::vector<platform::LocalNotification> Planned() { return platform::LocalNotificationService::Current().Scheduled(); }
};

// The expected values follow from index = (old index + step) mod 8, where the step is the whole
// days since the stored day plus one, held between 1 and 6. From 3 after 2.5 days the step is 2 +
// 1 = 3, which gives 6; from 7 the smallest step wraps to 0.
TEST_F(NotificationControllerTest, TheRotationMovesOneToSixTextsAPauseAndNeverBackwards) {
    // A first start counts the missing last day as now: one step.
    EXPECT_EQ(NotificationController::Instance()->CurrentLocIndex(), 1);
    auto& n = *NotificationController::Instance();
    struct Case {
        int index;
        double daysAgo;
        int expected;
    };
    const Case cases[] = {
        {3, 0, 4},     // same day
        {3, 2.5, 6},   // whole days + 1
        {3, 10, 1},    // at most 6: (3 + 6) mod 8
        {7, -3, 0},    // a clock set back still moves on by one
        {0, -400, 1},  // far back: never a negative index
    };
    for (const auto& c : cases) {
        // Both stored values are overwritten for each row, because the pause call stores its own
        // result and the next row would otherwise start from it.
        PrefsManager::SetInt(EPrefsKey::notif_last_word_index, c.index);
        // A negative daysAgo puts the stored day in the future, which is how a clock that was set
        // back looks to the controller.
        PrefsManager::SetDateTime(EPrefsKey::notif_last_day, rt->clock().NowLocal().AddDays(-c.daysAgo));
        n.OnAppPause(false);
        EXPECT_EQ(n.CurrentLocIndex(), c.expected) << c.index << " " << c.daysAgo;
    }
}

TEST_F(NotificationControllerTest, ReturnRemindersUseSixConsecutiveTextsAtTheirHours) {
    auto& n = Made();
    // Index 4 with the last day set to now moves by the smallest step, so the reminders below
    // start from text 5.
    PrefsManager::SetInt(EPrefsKey::notif_last_word_index, 4);
    PrefsManager::SetDateTime(EPrefsKey::notif_last_day, rt->clock().NowLocal());
    n.OnAppPause(false);
    ASSERT_EQ(n.CurrentLocIndex(), 5);
    n.ScheduleRetentionNotifications();
    auto planned = Planned();
    ASSERT_EQ(planned.size(), 6u);
    // Each id is the text's index plus 2. Starting at 5 and wrapping at 8, the texts are 5, 6, 7,
    // 0, 1 and 2, hence ids 7, 8, 9, 2, 3 and 4.
    const int ids[] = {7, 8, 9, 2, 3, 4};
    const int hours[][2] = {{15, 10}, {20, 20}, {11, 11}, {18, 40}, {11, 40}, {19, 45}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(planned[i].id, ids[i]);
        EXPECT_EQ(planned[i].type, 1);
        EXPECT_EQ(planned[i].group, "Game");
        // Delivery times are kept as UTC instants, so they must be turned into local time before
        // the hours are compared: 15:10 here is stored as 13:10 UTC.
        auto local = rt->clock().ToLocal(DateTime::FromUnixMs(planned[i].deliveryUnixMs, engine::DateTimeKind::Utc));
        // One reminder a day, the first on the day after the pause: 11 March up to 16 March.
        EXPECT_EQ(local.Day(), 11 + i);
        EXPECT_EQ(local.Hour(), hours[i][0]);
        EXPECT_EQ(local.Minute(), hours[i][1]);
    }
}

TEST_F(NotificationControllerTest, QuietHoursAndLaunchReports) {
    struct Clamp {
        int h, m, eh, em;
    };
    for (const auto& c : std::vector<Clamp>{{22, 30, 21, 30}, {6, 15, 9, 15}, {23, 40, 21, 40}, {4, 0, 9, 0}, {12, 5, 12, 5}}) {
        // Only the hour is replaced and the minutes stay: late times move back to hour 21 and
        // early ones forward to hour 9, so 22:30 becomes 21:30 and 6:15 becomes 9:15.
        auto t = NotificationController::ClampSilentTime(*DateTime::FromCivil(2026, 3, 10, c.h, c.m, 0));
        EXPECT_EQ(t.Hour(), c.eh) << c.h;
        EXPECT_EQ(t.Minute(), c.em) << c.h;
    }
    struct Launch {
        int id;
        const char* category;
        const char* key;
    };
    for (const auto& c : std::vector<Launch>{{4, "Days", "notifR_body_3"},
                                             {200, "EnergyRecovery", "notif_energyBody"},
                                             {220, "GeneratorsRecovery", "notif_generatorsBody"},
                                             {300, "Leaderboard_EndNear", ""},
                                             {7777, "TestNotification", "test"}}) {
        auto [category, key] = NotificationController::LaunchInfo(c.id);
        EXPECT_EQ(category, c.category) << c.id;
        EXPECT_EQ(key, c.key) << c.id;
    }
}

TEST_F(NotificationControllerTest, LeaderboardRemindersCompareInstantsNotReadings) {
    rt->clock().SetFixedOffset(TimeSpan::FromHours(-5));
    rt->clock().SetUtc(*DateTime::FromCivil(2026, 3, 10, 14, 0, 0));  // 09:00 local
    // 10:30 local is 15:30 UTC: ninety minutes ahead, though its reading is before 15:00.
    EXPECT_TRUE(NotificationController::IsAnHourAhead(*DateTime::FromCivil(2026, 3, 10, 10, 30, 0)));
    // 09:59 local is 14:59 UTC, fifty-nine minutes ahead and so one short of the hour.
    EXPECT_FALSE(NotificationController::IsAnHourAhead(*DateTime::FromCivil(2026, 3, 10, 9, 59, 0)));
}

TEST_F(NotificationControllerTest, PlannedOnPauseOnlyOnceInitialisedAndCancelledOnReturn) {
    auto* n = NotificationController::Instance();
    // Never initialised: nothing planned, but the rotation is stored.
    n->OnAppPause(true);
    EXPECT_TRUE(Planned().empty());
    EXPECT_TRUE(PrefsManager::HasKey(EPrefsKey::notif_last_day));
    n->Initialize();
    EXPECT_TRUE(NotificationController::CanInitializeLocalNotification());
    n->OnAppPause(true);
    EXPECT_EQ(Planned().size(), 6u);
    // The same call with false is the return to the game, and it withdraws what the pause had
    // planned.
    n->OnAppPause(false);
    EXPECT_TRUE(Planned().empty());
}

TEST_F(NotificationControllerTest, ADueOneIsLoggedWrittenAndReportedAtTheReturn) {
    auto& n = Made();
    n.TestNotification(5, ENotificationId::EnergyRecovery);
    ASSERT_EQ(Planned().size(), 1u);
    // The clock first passes the delay of 5, then one frame runs so that the service can find the
    // notification due.
    rt->AdvanceWallClock(TimeSpan::FromSeconds(6));
    rt->Frames(1);
    EXPECT_TRUE(Planned().empty());
    EXPECT_TRUE(rt->logs().Contains("NotificationManager -> OnLocalNotificationDelivered -> Id = 200"));
    std::ifstream lines(rt->dataDir() + "/notifications.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NE(line.find("\"Test notification\""), std::string::npos);
    // The return reports the delivered notification and clears it, so the service no longer holds
    // a last one.
    n.OnAppPause(false);
    EXPECT_FALSE(platform::LocalNotificationService::Current().LastNotification());
}

// Each block is one run of the game over the same folder. The runtime ends with its block, so the
// next run knows only what was left on disk.
TEST(NotificationPendingFileTest, DueAtTheNextStartAndAGarbledFileIsSetAside) {
    std::string dir = testing_support::MakeTempDir("notif");
    {
        testing_support::TestRuntime rt({dir});
        platform::LocalNotificationService::Current().SetDesktop(false);
        auto* n = NotificationController::Instance();
        n->Initialize();
        n->TestNotification(60, ENotificationId::GeneratorsRecovery);
    }
    {
        // The game was closed; it starts again an hour later.
        testing_support::TestRuntime rt({dir});
        // The clock moves before the controller is created, so the notification is already overdue
        // at that moment. Creating the instance is enough to deliver it, without Initialize.
        rt.AdvanceWallClock(TimeSpan::FromHours(1));
        platform::LocalNotificationService::Current().SetDesktop(false);
        NotificationController::Instance();
        EXPECT_EQ(platform::LocalNotificationService::Current().DeliveredIds(), std::vector<int>{220});
    }
    {
        // The unnamed stream closes at the end of this statement, so the cut-off text is on disk
        // before the runtime starts.
        std::ofstream(dir + "/notifications_pending.json") << "[{\"id\": ";
        testing_support::TestRuntime rt({dir});
        NotificationController::Instance();
        EXPECT_TRUE(platform::LocalNotificationService::Current().Scheduled().empty());
        EXPECT_TRUE(rt.logs().Contains("none pending"));
    }
    bool aside = false;
    // The name is matched by its beginning only, since the part after "corrupt-" is not fixed
    // here.
    for (auto& e : std::filesystem::directory_iterator(dir))
        aside = aside || e.path().filename().string().rfind("notifications_pending.json.corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
    testing_support::RemoveDir(dir);
}

}  // namespace
