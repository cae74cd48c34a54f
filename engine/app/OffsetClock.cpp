/*
 * Adds one offset to the wall time and another to the monotonic time of an inner clock, and moves
 * time by changing the offsets alone.
 */
#include "engine/app/OffsetClock.h"

namespace engine {

OffsetClock::OffsetClock(std::unique_ptr<IClock> inner, TimeSpan offset, double monotonicOffset)
    : _inner(inner ? std::move(inner) : std::make_unique<RealClock>()),
      _offset(offset),
      _monotonicOffset(monotonicOffset) {}

std::unique_ptr<OffsetClock> OffsetClock::Over(const IClock& current) {
    auto real = std::make_unique<RealClock>();
    // With current at 10:00 and the system at 08:00 the offset is two hours; current itself is not
    // kept.
    TimeSpan wall = current.NowUtc() - real->NowUtc();
    double mono = current.Monotonic() - real->Monotonic();
    return std::make_unique<OffsetClock>(std::move(real), wall, mono);
}

DateTime OffsetClock::NowUtc() const {
    DateTime d = _inner->NowUtc().Add(_offset);
    d.kind = DateTimeKind::Utc;
    return d;
}

double OffsetClock::Monotonic() const { return _inner->Monotonic() + _monotonicOffset; }

void OffsetClock::Advance(TimeSpan span) {
    _offset = _offset + span;
    _monotonicOffset += span.TotalSeconds();
}

}  // namespace engine
