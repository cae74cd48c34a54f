// Calendar arithmetic, timestamp text and the ends of the range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

// Fixed tables and edge values check DateTime in both directions: calendar fields to a millisecond
// count and back, 17-digit timestamp text to a value and back. FromCivil and ParseTimestamp answer
// bad input with an empty optional, while arithmetic and FromUnixMs clamp to MinValue or MaxValue.
// Each table row stands alone, so a new case is just a new row.
struct Civil {
    int y, mo, d, h, mi, s, ms;
    int64_t unixMs;
    int dayOfWeek, dayOfYear;
};

TEST(DateTimeTest, CivilFieldsRoundTrip) {
    // The expected numbers are worked out apart from the code under test. Monday counts as 1 and
    // the first of January as day 1, so 29 February 2000 is day 31 + 29 = 60 and 2 June 2025 is
    // day 151 + 2 = 153.
    const Civil cases[] = {
        {1, 1, 1, 0, 0, 0, 0, -62135596800000LL, 1, 1},              // the first moment: a Monday
        {1970, 1, 1, 0, 0, 0, 0, 0, 4, 1},                           // the Unix epoch: a Thursday
        {2000, 2, 29, 12, 30, 45, 123, 951827445123LL, 2, 60},       // a leap day of a 400-year
        {2024, 12, 31, 23, 59, 59, 999, 1735689599999LL, 2, 366},    // the last day of a leap year
        {2025, 6, 2, 9, 0, 0, 0, 1748854800000LL, 1, 153},
        {9999, 12, 31, 23, 59, 59, 999, 253402300799999LL, 5, 365},  // the last moment
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        auto dt = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, DateTimeKind::Utc);
        // A refused row must stop here, because the checks below dereference the optional.
        ASSERT_TRUE(dt.has_value());
        EXPECT_EQ(dt->Year(), c.y);
        EXPECT_EQ(dt->Month(), c.mo);
        EXPECT_EQ(dt->Day(), c.d);
        EXPECT_EQ(dt->Hour(), c.h);
        EXPECT_EQ(dt->Minute(), c.mi);
        EXPECT_EQ(dt->Second(), c.s);
        EXPECT_EQ(dt->Millisecond(), c.ms);
        EXPECT_EQ(dt->ToUnixMs(), c.unixMs);
        EXPECT_EQ(dt->DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(dt->DayOfYear(), c.dayOfYear);
        // The way back starts from the table's number, not from dt, so two errors that cancel out
        // in ToUnixMs and FromUnixMs would still show.
        EXPECT_EQ(DateTime::FromUnixMs(c.unixMs, DateTimeKind::Utc), *dt);
        EXPECT_EQ(dt->Date().Hour() + dt->Date().Minute() + dt->Date().Millisecond(), 0);
        EXPECT_EQ(dt->Date().Day(), c.d);
    }
    // The ms field counts from the start of year 1, not from 1970. The last moment is therefore
    // 253402300799999 + 62135596800000 = 315537897599999.
    EXPECT_EQ(DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 999)->ms, DateTime::kMaxMs);
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1)->ms, 0);
}

TEST(DateTimeTest, OutOfRangeFieldsAreRefused) {
    // Each row holds year, month, day, hour, minute, second and millisecond, with one field out of
    // range. 1900 is no leap year, since a century needs to divide by 400, and second 60 is
    // refused, so leap seconds cannot be stored.
    const int bad[][7] = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 32, 0, 0, 0, 0},
        {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const auto& b : bad)
        EXPECT_FALSE(DateTime::FromCivil(b[0], b[1], b[2], b[3], b[4], b[5], b[6]).has_value())
            << b[0] << "-" << b[1] << "-" << b[2] << " " << b[3] << ":" << b[4] << ":" << b[5] << "." << b[6];
}

TEST(DateTimeTest, TimestampTextRoundTrip) {
    // Small values show the zero padding: month 3 becomes 03 and millisecond 45 becomes 045, which
    // keeps the text at 17 digits.
    auto dt = *DateTime::FromCivil(2024, 3, 5, 14, 7, 9, 45);
    EXPECT_EQ(dt.ToTimestamp(), "20240305140709045");
    EXPECT_EQ(dt.ToString(), "2024-03-05 14:07:09.045");
    auto back = DateTime::ParseTimestamp("20240305140709045", DateTimeKind::Local);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, dt);
    EXPECT_EQ(back->kind, DateTimeKind::Local);
    for (auto end : {DateTime::MinValue(), DateTime::MaxValue()})
        EXPECT_EQ(DateTime::ParseTimestamp(end.ToTimestamp()), end);
    EXPECT_EQ(DateTime::MinValue().ToTimestamp(), "00010101000000000");
    EXPECT_EQ(DateTime::MaxValue().ToTimestamp(), "99991231235959999");
}

TEST(DateTimeTest, MalformedTimestampsAreRefused) {
    // The lengths matter: the entries with a letter, space or plus sign also have 17 characters,
    // so only the digit check can refuse them. The last five are all digits and fail on the field
    // ranges.
    const char* bad[] = {
        "",
        "2024030514070904",     // 16 digits
        "202403051407090450",   // 18 digits
        "2024-03-05 14:07:09",  // the log form
        "20240305140709O45",    // a letter O
        " 0240305140709045",
        "2024030514070904 ",
        "+0240305140709045",
        "20241305140709045",  // month 13
        "20240230140709045",  // 30 February
        "20240305240709045",  // hour 24
        "00000305140709045",  // year 0
        "20240305146009045",  // minute 60
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseTimestamp(text).has_value()) << "'" << text << "'";
    // The explicit length carries the text past the zero byte. The literal is split because "\04"
    // would be read as one octal escape.
    EXPECT_FALSE(DateTime::ParseTimestamp(std::string_view("20240305\0" "40709045", 17)).has_value());
}

TEST(DateTimeTest, ArithmeticSaturatesAtTheEnds) {
    const auto max = DateTime::MaxValue();
    const auto min = DateTime::MinValue();
    EXPECT_EQ(max.AddMilliseconds(1), max);
    EXPECT_EQ(max.AddDays(1), max);
    EXPECT_EQ(min.AddMilliseconds(-1), min);
    EXPECT_EQ(min.AddDays(-400), min);
    // 1e300 days does not fit a 64-bit count, and converting such a double to an integer is
    // undefined in C++, so clamping has to come before the conversion.
    EXPECT_EQ(min.AddDays(1e300), max);
    EXPECT_EQ(max.AddDays(-1e300), min);
    EXPECT_EQ(min.AddDays(std::numeric_limits<double>::infinity()), max);
    EXPECT_EQ(max.AddSeconds(-std::numeric_limits<double>::infinity()), min);
    EXPECT_EQ(max.AddMinutes(std::nan("")), max);  // not a number moves nothing
    EXPECT_EQ(min.Add(TimeSpan(std::numeric_limits<int64_t>::max())), max);
    EXPECT_EQ(max.Add(TimeSpan(std::numeric_limits<int64_t>::min())), min);
    // Shifting a Unix count to year 1 adds 62135596800000, which would overflow here unless the
    // range is checked first.
    EXPECT_EQ(DateTime::FromUnixMs(std::numeric_limits<int64_t>::max(), DateTimeKind::Utc), max);
    EXPECT_EQ(DateTime::FromUnixMs(std::numeric_limits<int64_t>::min(), DateTimeKind::Utc), min);

    // Ordinary arithmetic keeps the kind and crosses month, year and leap-day borders.
    auto d = *DateTime::FromCivil(2023, 12, 31, 23, 0, 0, 0, DateTimeKind::Utc);
    auto next = d.AddHours(1);
    EXPECT_EQ(next.Year(), 2024);
    EXPECT_EQ(next.Month(), 1);
    EXPECT_EQ(next.kind, DateTimeKind::Utc);
    // 31 days lead to 31 January and 29 more to 29 February.
    EXPECT_EQ(d.AddDays(60).Day(), 29);  // 29 February 2024, 23:00
    EXPECT_DOUBLE_EQ((next - d).TotalMinutes(), 60.0);
    EXPECT_LT(d, next);
}

}  // namespace
