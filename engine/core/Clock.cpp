/*
 * Converts between UTC and local time and supplies the current moment, either from the system or
 * from values set by hand. Zone rules come from the C library for RealClock and for TestClock in
 * system-zone mode, and otherwise from TestClock's fixed offset. The base ToUtc needs only
 * UtcOffsetAt, but both clocks here override it.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

TimeSpan SystemOffsetAt(const DateTime& utc) {
    time_t t = static_cast<time_t>(utc.ToUnixMs() / 1000);
    struct tm lt {};
    if (!localtime_r(&t, &lt)) return TimeSpan{};
    return TimeSpan::FromSeconds(static_cast<double>(lt.tm_gmtoff));
}

DateTime SystemToUtc(const DateTime& local) {
    struct tm tmv {};
    tmv.tm_year = local.Year() - 1900;
    tmv.tm_mon = local.Month() - 1;
    tmv.tm_mday = local.Day();
    tmv.tm_hour = local.Hour();
    tmv.tm_min = local.Minute();
    tmv.tm_sec = local.Second();
    // -1 lets mktime decide from the zone rules whether daylight saving applies.
    tmv.tm_isdst = -1;
    time_t t = mktime(&tmv);
    if (t == static_cast<time_t>(-1)) return DateTime{local.ms, DateTimeKind::Utc};
    // mktime works in whole seconds, so the milliseconds are added back.
    return DateTime::FromUnixMs(static_cast<int64_t>(t) * 1000 + local.Millisecond(), DateTimeKind::Utc);
}

}  // namespace

DateTime IClock::ToLocal(const DateTime& utc) const {
    DateTime d = utc.Add(UtcOffsetAt(utc));
    d.kind = DateTimeKind::Local;
    return d;
}

DateTime IClock::ToUtc(const DateTime& local) const {
    // Offsets only change a few times a year: the offset at (local - offset) settles in two steps.
    TimeSpan off = UtcOffsetAt(DateTime{local.ms, DateTimeKind::Utc});
    // If the zone goes from +1 to +2 at 01:00 UTC, local 01:30 first takes +2 and guesses 23:30
    // the day before; the offset there is +1, which gives 00:30 UTC.
    DateTime guess = local.Add(-off);
    off = UtcOffsetAt(guess);
    DateTime d = local.Add(-off);
    d.kind = DateTimeKind::Utc;
    return d;
}

RealClock::RealClock() {
    tzset();  // localtime_r alone may keep zone rules read before TZ was set
    _monoStartNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
}

DateTime RealClock::NowUtc() const {
    auto now = std::chrono::system_clock::now();
    int64_t unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return DateTime::FromUnixMs(unixMs, DateTimeKind::Utc);
}

double RealClock::Monotonic() const {
    int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
    // Subtracting as integers first keeps the exact nanosecond difference before the change to
    // double; readings count from the clock's construction.
    return static_cast<double>(ns - _monoStartNs) / 1e9;
}

TimeSpan RealClock::UtcOffsetAt(const DateTime& utc) const { return SystemOffsetAt(utc); }
DateTime RealClock::ToUtc(const DateTime& local) const { return SystemToUtc(local); }

TestClock::TestClock() {
    // A fixed, ordinary moment: 2025-06-02 09:00:00 UTC (a Monday).
    _utc = *DateTime::FromCivil(2025, 6, 2, 9, 0, 0, 0, DateTimeKind::Utc);
}

TimeSpan TestClock::UtcOffsetAt(const DateTime& utc) const { return _systemZone ? SystemOffsetAt(utc) : _offset; }

DateTime TestClock::ToUtc(const DateTime& local) const {
    if (_systemZone) return SystemToUtc(local);
    // A fixed offset is the same at every instant, so one subtraction is enough: 09:00 at +2 is
    // 07:00 UTC.
    DateTime d = local.Add(-_offset);
    d.kind = DateTimeKind::Utc;
    return d;
}

void TestClock::UseSystemZone() {
    tzset();
    _systemZone = true;
}

void TestClock::Advance(TimeSpan span) {
    _utc = _utc.Add(span);
    _mono += span.TotalSeconds();
}

}  // namespace engine
