#pragma once
// The backend's clock: the system's UTC plus an offset the admin path can move, and the week it is
// in. A week starts on Monday 00:00 UTC; its number is the statistic's version.
#include <atomic>
#include <cstdint>

namespace backend {

class BackendClock {
public:
    static constexpr int64_t WeekSeconds = 7 * 24 * 3600;
    // Monday 2024-01-01 00:00 UTC: week 0.
    static constexpr int64_t EpochMonday = 1704067200;

    int64_t Now() const;
    void Advance(int64_t seconds) { _offset += seconds; }
    int64_t Offset() const { return _offset.load(); }
    void SetOffset(int64_t seconds) { _offset = seconds; }
    int Version() const { return VersionAt(Now()); }
    static int VersionAt(int64_t t) { return static_cast<int>((t - EpochMonday) / WeekSeconds); }
    static int64_t WeekStart(int version) { return EpochMonday + int64_t(version) * WeekSeconds; }
    // How far the week of `version` has run at `now`, 0..1.
    double WeekFraction(int version) const { return WeekFractionAt(version, Now()); }
    static double WeekFractionAt(int version, int64_t t);

private:
    std::atomic<int64_t> _offset{0};
};

}  // namespace backend
