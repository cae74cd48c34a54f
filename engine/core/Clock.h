#pragma once
// Wall clocks as a service: the real one reads the system, the test one is set and moved by hand.
#include <cstdint>

#include "engine/core/DateTime.h"

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime NowUtc() const = 0;
    virtual DateTime NowLocal() const { return ToLocal(NowUtc()); }
    // Seconds on a clock that never jumps (intervals that must survive a clock change).
    virtual double Monotonic() const = 0;
    // Zone rules: the offset of local time from UTC at a given UTC instant.
    virtual TimeSpan UtcOffsetAt(const DateTime& utc) const = 0;
    DateTime ToLocal(const DateTime& utc) const;
    // A local civil time to UTC under the zone rules (a time in a DST gap moves forward).
    virtual DateTime ToUtc(const DateTime& local) const;
};

class RealClock final : public IClock {
public:
    RealClock();
    DateTime NowUtc() const override;
    double Monotonic() const override;
    TimeSpan UtcOffsetAt(const DateTime& utc) const override;
    DateTime ToUtc(const DateTime& local) const override;

private:
    int64_t _monoStartNs;
};

// Set by hand. By default the zone is a fixed offset; UseSystemZone() applies the process's TZ rules.
class TestClock final : public IClock {
public:
    TestClock();
    DateTime NowUtc() const override { return _utc; }
    double Monotonic() const override { return _mono; }
    TimeSpan UtcOffsetAt(const DateTime& utc) const override;
    DateTime ToUtc(const DateTime& local) const override;

    void SetUtc(const DateTime& utc) { _utc = DateTime{utc.ms, DateTimeKind::Utc}; }
    void SetLocal(const DateTime& local) { SetUtc(ToUtc(local)); }
    // Moves the wall clock and the monotonic clock together (as time passing does).
    void Advance(TimeSpan span);
    // Moves only the wall clock (as when the user changes the clock).
    void JumpWall(TimeSpan span) { _utc = _utc.Add(span); }
    void SetFixedOffset(TimeSpan offset) { _offset = offset; _systemZone = false; }
    // Reads TZ again (tests set it), so every zone conversion sees the same rules.
    void UseSystemZone();

private:
    DateTime _utc;
    double _mono = 0;
    TimeSpan _offset{};
    bool _systemZone = false;
};

}  // namespace engine
