// The hand-set clock: fixed offsets and the process's time zone rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TestClock;
using engine::TimeSpan;

namespace {

DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) { return *DateTime::FromCivil(y, mo, d, h, mi, s, 0, DateTimeKind::Utc); }
DateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
    return *DateTime::FromCivil(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

// Sets TZ for one test and puts the old value back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone, bool applyNow = true) {
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        if (applyNow) tzset();
    }
    ~ZoneScope() {
        if (_old) setenv("TZ", _old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _old;
};

TEST(ClockTest, FixedOffsetZone) {
    TestClock clock;
    EXPECT_EQ(clock.NowUtc(), Utc(2025, 6, 2, 9, 0));
    EXPECT_EQ(clock.NowUtc().kind, DateTimeKind::Utc);
    EXPECT_EQ(clock.NowLocal(), clock.NowUtc());  // UTC until told otherwise

    clock.SetFixedOffset(TimeSpan::FromHours(3));
    EXPECT_EQ(clock.NowLocal(), Local(2025, 6, 2, 12, 0));
    EXPECT_EQ(clock.NowLocal().kind, DateTimeKind::Local);
    clock.SetFixedOffset(TimeSpan::FromMinutes(-(9 * 60 + 30)));
    EXPECT_EQ(clock.NowLocal(), Local(2025, 6, 1, 23, 30));  // the day before

    clock.SetLocal(Local(2025, 1, 1, 0, 15));
    EXPECT_EQ(clock.NowUtc(), Utc(2025, 1, 1, 9, 45));
    EXPECT_EQ(clock.ToUtc(clock.ToLocal(Utc(2024, 2, 29, 1, 2, 3))), Utc(2024, 2, 29, 1, 2, 3));
}

TEST(ClockTest, AdvanceMovesBothClocksAndAJumpOnlyTheWallClock) {
    TestClock clock;
    clock.Advance(TimeSpan::FromMinutes(90));
    EXPECT_EQ(clock.NowUtc(), Utc(2025, 6, 2, 10, 30));
    EXPECT_DOUBLE_EQ(clock.Monotonic(), 5400.0);
    clock.JumpWall(TimeSpan::FromDays(-2));
    EXPECT_EQ(clock.NowUtc(), Utc(2025, 5, 31, 10, 30));
    EXPECT_DOUBLE_EQ(clock.Monotonic(), 5400.0);
}

TEST(ClockTest, SystemZoneFollowsDaylightSavingChanges) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no zone data";
    ZoneScope zone("Europe/Berlin");
    TestClock clock;
    clock.UseSystemZone();

    struct Case {
        DateTime utc;
        DateTime local;
        double offsetHours;
    };
    const Case cases[] = {
        {Utc(2025, 1, 15, 12, 0), Local(2025, 1, 15, 13, 0), 1},
        {Utc(2025, 3, 30, 0, 59, 59), Local(2025, 3, 30, 1, 59, 59), 1},  // last second of winter time
        {Utc(2025, 3, 30, 1, 0), Local(2025, 3, 30, 3, 0), 2},            // clocks jump forward
        {Utc(2025, 7, 1, 22, 0), Local(2025, 7, 2, 0, 0), 2},
        {Utc(2025, 10, 26, 0, 59, 59), Local(2025, 10, 26, 2, 59, 59), 2},
        {Utc(2025, 10, 26, 1, 0), Local(2025, 10, 26, 2, 0), 1},  // clocks fall back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc.ToString());
        EXPECT_DOUBLE_EQ(clock.UtcOffsetAt(c.utc).TotalHours(), c.offsetHours);
        clock.SetUtc(c.utc);
        EXPECT_EQ(clock.NowLocal(), c.local);
        if (c.local.Month() != 10) {
            EXPECT_EQ(clock.ToUtc(c.local), c.utc);  // October times repeat
        }
    }

    // A local time that does not exist (inside the spring gap) moves forward.
    EXPECT_EQ(clock.ToUtc(Local(2025, 3, 30, 2, 30)), Utc(2025, 3, 30, 1, 30));
    // A repeated one maps to one of its two instants.
    auto repeated = clock.ToUtc(Local(2025, 10, 26, 2, 30));
    EXPECT_TRUE(repeated == Utc(2025, 10, 26, 0, 30) || repeated == Utc(2025, 10, 26, 1, 30)) << repeated.ToString();

    // Advancing across the change shows the jump in local time.
    clock.SetLocal(Local(2025, 3, 30, 1, 30));
    clock.Advance(TimeSpan::FromHours(1));
    EXPECT_EQ(clock.NowLocal(), Local(2025, 3, 30, 3, 30));
}

TEST(ClockTest, SystemZoneReadsTzWhenSwitchedOn) {
    ZoneScope zone("XYZ-5", false);  // POSIX form: five hours east of UTC; not yet applied
    TestClock clock;
    clock.UseSystemZone();
    EXPECT_DOUBLE_EQ(clock.UtcOffsetAt(clock.NowUtc()).TotalHours(), 5);
    EXPECT_EQ(clock.NowLocal(), Local(2025, 6, 2, 14, 0));
    EXPECT_EQ(clock.ToUtc(clock.NowLocal()), clock.NowUtc());
}

}  // namespace
