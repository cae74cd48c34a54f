#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Object;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the first step at once. A null owner means the routine lives until it ends or is stopped.
    RoutineHandle Start(Routine routine, const Object* owner);
    void Stop(const RoutineHandle& handle);
    void StopAll();
    // The frame's clock, set as soon as time advances, so waits begun in Start or Update count
    // from the current frame.
    void SetTime(uint64_t frame, double time, double unscaledTime);
    // The routines pass of a frame.
    void Tick(uint64_t frame, double time, double unscaledTime);
    size_t RunningCount() const;

    // The routine being resumed right now (for nested starts), or null.
    static RoutineState* Current();

private:
    void Resume(RoutineState& s);
    bool Ready(RoutineState& s) const;
    void Finish(RoutineState& s);
    static bool OwnerGone(const RoutineState& s) { return s.hasOwner && (!s.owner || !*s.owner); }

    std::vector<std::shared_ptr<RoutineState>> _routines;
    uint64_t _frame = 0;
    double _time = 0, _unscaled = 0;
    int _depth = 0;
};

}  // namespace engine
