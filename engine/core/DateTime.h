#pragma once
// Calendar time as the game stores it: milliseconds since 0001-01-01 00:00:00, with a kind tag.
// Text forms are ASCII and culture-free, so a save reads the same on every machine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TimeSpan {
    int64_t ms = 0;
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t milliseconds) : ms(milliseconds) {}
    // Out-of-range values saturate; not-a-number is zero (a double beyond int64 must not be cast).
    static constexpr TimeSpan FromMilliseconds(double v) {
        if (!(v == v)) return TimeSpan(0);
        if (v >= 9223372036854775808.0) return TimeSpan(INT64_MAX);  // 2^63
        if (v <= -9223372036854775808.0) return TimeSpan(INT64_MIN);
        return TimeSpan(static_cast<int64_t>(v));
    }
    static constexpr TimeSpan FromSeconds(double s) { return FromMilliseconds(s * 1000.0); }
    static constexpr TimeSpan FromMinutes(double m) { return FromMilliseconds(m * 60000.0); }
    static constexpr TimeSpan FromHours(double h) { return FromMilliseconds(h * 3600000.0); }
    static constexpr TimeSpan FromDays(double d) { return FromMilliseconds(d * 86400000.0); }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ms); }
    constexpr double TotalSeconds() const { return ms / 1000.0; }
    constexpr double TotalMinutes() const { return ms / 60000.0; }
    constexpr double TotalHours() const { return ms / 3600000.0; }
    constexpr double TotalDays() const { return ms / 86400000.0; }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ms + o.ms); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ms - o.ms); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ms); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    int64_t ms = 0;  // since 0001-01-01T00:00:00.000
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr int64_t kMaxMs = 315537897599999LL;  // 9999-12-31 23:59:59.999
    static constexpr DateTime MinValue() { return DateTime{0, DateTimeKind::Unspecified}; }
    static constexpr DateTime MaxValue() { return DateTime{kMaxMs, DateTimeKind::Unspecified}; }

    // Out-of-range fields give nullopt.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    // Unix epoch milliseconds <-> DateTime (the epoch is 1970-01-01 in the same zone).
    static DateTime FromUnixMs(int64_t unixMs, DateTimeKind kind);
    int64_t ToUnixMs() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int DayOfYear() const;
    DateTime Date() const;  // midnight of the same day

    // Saturates at the ends of the range instead of overflowing.
    DateTime Add(TimeSpan span) const;
    DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
    DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
    DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
    DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
    DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ms - o.ms); }
    bool operator==(const DateTime& o) const { return ms == o.ms; }
    auto operator<=>(const DateTime& o) const { return ms <=> o.ms; }

    // "yyyyMMddHHmmssfff" exactly (17 ASCII digits); anything else is nullopt.
    std::string ToTimestamp() const;
    static std::optional<DateTime> ParseTimestamp(std::string_view text, DateTimeKind kind = DateTimeKind::Unspecified);
    // ISO-like form for logs: "2024-03-05 14:07:09.045".
    std::string ToString() const;
};

inline constexpr const char* TimestampFormat = "yyyyMMddHHmmssfff";

}  // namespace engine
