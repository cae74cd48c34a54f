/*
 * Converts between a count of milliseconds since 0001-01-01 and calendar fields, and reads and
 * writes the text forms. Building a date validates the fields, turns the date into a day number
 * and adds the time of day. The getters go the other way, splitting the count by division and
 * remainder, with years, months and days worked out afresh on each call. The day helpers count
 * from 1970-01-01, so kEpochDays shifts between the two origins.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int64_t kMsPerDay = 86400000LL;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = 719162LL;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // leaves the other months' offsets fixed.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March to July is 153 days, a pattern that repeats every five months, so this gives the days
    // since 1 March. For 2024-03-05 doy is 4, doe is 8770 and the result is 19787.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: 19787 gives era 5, doe 8770, yoe 24, doy 4 and so 2024-03-05.
constexpr void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year within the
    // 400-year era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table; FromCivil checks it before calling.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    int64_t ms = days * kMsPerDay + hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond;
    return DateTime{ms, kind};
}

DateTime DateTime::FromUnixMs(int64_t unixMs, DateTimeKind kind) {
    DateTime epoch{kEpochDays * kMsPerDay, kind};
    // Going through Add makes a value outside years 1 to 9999 stop at the nearest end.
    return epoch.Add(TimeSpan(unixMs));
}

int64_t DateTime::ToUnixMs() const { return ms - kEpochDays * kMsPerDay; }

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ms / kMsPerDay - kEpochDays, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ms / kMsPerDay - kEpochDays, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ms / kMsPerDay - kEpochDays, y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>((ms % kMsPerDay) / 3600000LL); }
int DateTime::Minute() const { return static_cast<int>((ms % 3600000LL) / 60000LL); }
int DateTime::Second() const { return static_cast<int>((ms % 60000LL) / 1000LL); }
int DateTime::Millisecond() const { return static_cast<int>(ms % 1000LL); }
int DateTime::DayOfWeek() const { return static_cast<int>((ms / kMsPerDay + 1) % 7); }  // 0001-01-01 was a Monday
int DateTime::DayOfYear() const {
    int y = Year();
    // Days since 1 January of the same year, plus one: 2024-03-05 is 64 days in, so day 65.
    return static_cast<int>(ms / kMsPerDay - (DaysFromCivil(y, 1, 1) + kEpochDays)) + 1;
}
DateTime DateTime::Date() const { return DateTime{ms - ms % kMsPerDay, kind}; }

DateTime DateTime::Add(TimeSpan span) const {
    // With v inside [0, kMaxMs] neither test can overflow, whatever the span.
    int64_t v = std::clamp<int64_t>(ms, 0, kMaxMs);
    // The limit is compared with the room left, not with the sum, so a huge span saturates; one
    // millisecond added to the maximum leaves it there.
    if (span.ms > 0 && v > kMaxMs - span.ms) v = kMaxMs;
    else if (span.ms < 0 && v + span.ms < 0) v = 0;
    else v += span.ms;
    return DateTime{v, kind};
}

std::string DateTime::ToTimestamp() const {
    // Fixed widths give the 17 digits ParseTimestamp expects: 2024-03-05 14:07:09.045 becomes
    // 20240305140709045. The kind is not written, so the reader has to supply it.
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}{:03}", Year(), Month(), Day(), Hour(), Minute(), Second(),
                       Millisecond());
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", Year(), Month(), Day(), Hour(), Minute(),
                       Second(), Millisecond());
}

std::optional<DateTime> DateTime::ParseTimestamp(std::string_view text, DateTimeKind kind) {
    if (text.size() != 17) return std::nullopt;
    // Checking every character first lets num subtract '0' without checks of its own.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    auto num = [&](size_t pos, size_t len) {
        int v = 0;
        for (size_t i = pos; i < pos + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    // FromCivil refuses digits that form no real date, such as 30 February.
    return FromCivil(num(0, 4), num(4, 2), num(6, 2), num(8, 2), num(10, 2), num(12, 2), num(14, 3), kind);
}

}  // namespace engine
