#pragma once
// A wall clock running ahead of another by a fixed amount: moving it forward is how a play script
// makes the player "away" without touching the system clock.
#include <memory>

#include "engine/core/Clock.h"

namespace engine {

class OffsetClock final : public IClock {
public:
    explicit OffsetClock(std::unique_ptr<IClock> inner, TimeSpan offset = {}, double monotonicOffset = 0);
    // A real clock shifted so it reads what `current` reads right now (wall and monotonic).
    static std::unique_ptr<OffsetClock> Over(const IClock& current);

    DateTime NowUtc() const override;
    double Monotonic() const override;
    TimeSpan UtcOffsetAt(const DateTime& utc) const override { return _inner->UtcOffsetAt(utc); }
    DateTime ToUtc(const DateTime& local) const override { return _inner->ToUtc(local); }

    // Time passes: the wall clock and the monotonic clock move together.
    void Advance(TimeSpan span);
    // Only the wall clock moves (the player sets the device's clock); the monotonic clock goes on.
    void JumpWall(TimeSpan span) { _offset = _offset + span; }
    TimeSpan Offset() const { return _offset; }

private:
    std::unique_ptr<IClock> _inner;
    TimeSpan _offset;
    double _monotonicOffset;
};

}  // namespace engine
