/*
 * Runs coroutines: Start lists a routine and takes its first step, Tick resumes those whose wait
 * is over, and Finish destroys the coroutine frame. Each wait condition lies in the promise,
 * written by the awaiter and read by Resume and Ready. While a routine runs, t_current points at
 * its state, which lets an awaited child link itself to its parent. Deadlines are measured from
 * the clock stored by SetTime, so that must be current before routines run.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
thread_local RoutineState* t_current = nullptr;
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const { return _state && !_state->finished && !_state->stopped; }

void RoutineHandle::Stop() const {
    if (!_state || !Runtime::HasCurrent()) return;
    Runtime::Current().Routines().Stop(*this);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* cur = RoutineScheduler::Current();
    // The child's first step runs inside this call, before the parent link and owner are set
    // below.
    auto handle = Runtime::Current().Routines().Start(std::move(routine), nullptr);
    const auto& child = handle.State();
    if (!child || child->finished) return false;
    if (cur) {
        // A weak link, because the parent's wait condition holds the child strongly; a strong one
        // would form a cycle that keeps both alive.
        child->parent = cur->weak_from_this();
        if (cur->hasOwner) {
            // The child belongs to the parent's owner: it stops with it.
            child->owner = cur->owner;
            child->hasOwner = true;
        }
    }
    WaitCondition c = MakeWait(WaitCondition::Kind::Child);
    c.child = child;
    parent.promise().wait = std::move(c);
    return true;
}

RoutineState* RoutineScheduler::Current() { return t_current; }

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner) {
    if (!routine) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    if (owner) {
        s->owner = owner->LifeHandle();
        s->hasOwner = true;
    }
    // Listed before its first step, so a StopAll made during that step reaches it. The local
    // pointer keeps the state alive even if the list is cleared.
    _routines.push_back(s);
    Resume(*s);
    return RoutineHandle(s);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto& s = handle.State();
    if (!s || s->finished) return;
    s->stopped = true;
    // A frame must not be destroyed while it executes. A running routine is only flagged, and
    // Resume finishes it once it suspends.
    if (!s->running) Finish(*s);
}

void RoutineScheduler::StopAll() {
    for (auto& s : _routines) {
        s->stopped = true;
        if (!s->running) Finish(*s);
    }
    _routines.clear();
}

void RoutineScheduler::Finish(RoutineState& s) {
    s.finished = true;
    if (!s.handle) return;
    // A routine that ends while waiting on a child takes the child with it.
    std::shared_ptr<RoutineState> child;
    // Copied out now because the wait lives in the promise, which h.destroy() frees.
    if (auto& w = s.handle.promise().wait; w.kind == WaitCondition::Kind::Child) child = w.child;
    auto h = s.handle;
    // Cleared before destroy(), so code run by the frame's destructors finds no handle and
    // ~RoutineState does not destroy it again.
    s.handle = nullptr;
    h.destroy();
    if (child && !child->finished) {
        child->stopped = true;
        // Recursion ends a whole chain: if A waits on B and B waits on C, finishing A ends B and
        // then C.
        if (!child->running) Finish(*child);
    }
}

void RoutineScheduler::Resume(RoutineState& s) {
    if (s.finished || !s.handle) return;
    // Saved for nested starts: when A starts B, t_current goes from A to B and back to A.
    RoutineState* prev = t_current;
    t_current = &s;
    s.running = true;
    ++_depth;
    try {
        s.handle.resume();
    } catch (const std::exception& e) {
        Log::Exception(e, "Routine");
    }
    --_depth;
    s.running = false;
    t_current = prev;
    auto& p = s.handle.promise();
    // Exceptions from the routine's body are stored in the promise, so they surface here and must
    // be read before Finish frees it. Only this routine ends.
    if (p.exception) {
        try {
            std::rethrow_exception(p.exception);
        } catch (const std::exception& e) {
            Log::Exception(e, "Routine");
        } catch (...) {
            Log::Exception("unknown exception", "Routine");
        }
        Finish(s);
        return;
    }
    if (s.stopped || s.handle.done()) {
        Finish(s);
        return;
    }
    s.waitFrame = _frame;
    switch (p.wait.kind) {
        // The deadline counts from the moment of suspension: a 2 second wait begun at time 10 is
        // due at 12.
        case WaitCondition::Kind::Seconds: s.waitUntil = _time + p.wait.seconds; break;
        case WaitCondition::Kind::Realtime: s.waitUntil = _unscaled + p.wait.seconds; break;
        default: break;
    }
}

bool RoutineScheduler::Ready(RoutineState& s) const {
    // Every wait lasts at least until the next frame, even WaitForSeconds(0): suspended in frame
    // 5, it can resume in frame 6 at the earliest.
    if (_frame <= s.waitFrame) return false;
    auto& w = s.handle.promise().wait;
    switch (w.kind) {
        case WaitCondition::Kind::NextFrame: return true;
        case WaitCondition::Kind::Seconds: return _time >= s.waitUntil;
        case WaitCondition::Kind::Realtime: return _unscaled >= s.waitUntil;
        case WaitCondition::Kind::Until:
        case WaitCondition::Kind::While: {
            bool v = true;
            try {
                v = w.predicate ? w.predicate() : true;
            } catch (const std::exception& e) {
                Log::Exception(e, "Routine -> WaitUntil");
                // A throwing predicate ends the wait, so it is not called and logged again each
                // frame.
                return true;
            }
            return w.kind == WaitCondition::Kind::Until ? v : !v;
        }
        case WaitCondition::Kind::Operation: return !w.operation || w.operation->isDone();
        case WaitCondition::Kind::Child: return !w.child || w.child->finished || w.child->stopped;
    }
    return true;
}

void RoutineScheduler::SetTime(uint64_t frame, double time, double unscaledTime) {
    _frame = frame;
    _time = time;
    _unscaled = unscaledTime;
}

void RoutineScheduler::Tick(uint64_t frame, double time, double unscaledTime) {
    SetTime(frame, time, unscaledTime);
    // Routines added during the pass are not visited until the next one. The second bound in the
    // loop covers a list cleared by StopAll meanwhile.
    const size_t n = _routines.size();
    for (size_t i = 0; i < n && i < _routines.size(); ++i) {
        RoutineState& st = *_routines[i];
        if (st.finished) continue;
        // Checked before Ready, so a predicate is not called once its owner is gone.
        if (OwnerGone(st)) {
            st.stopped = true;
            Finish(st);
            continue;
        }
        // Ready may call a predicate that empties the list, hence the second index check.
        if (!Ready(st) || i >= _routines.size()) continue;
        auto s = _routines[i];  // keeps it alive while it runs (only then: a copy costs atomics)
        Resume(*s);
        // A parent waiting on a routine that just ended goes on in the same pass.
        for (RoutineState* ended = s.get(); ended->finished;) {
            auto p = ended->parent.lock();
            if (!p || p->finished || p->running || !p->handle) break;
            auto& w = p->handle.promise().wait;
            // Only a parent still waiting for this very child goes on.
            if (w.kind != WaitCondition::Kind::Child || w.child.get() != ended) break;
            if (OwnerGone(*p)) {
                p->stopped = true;
                Finish(*p);
                break;
            }
            Resume(*p);
            // If the parent ended as well, the loop climbs on: C ending can let B finish and then
            // A, all in one frame.
            ended = p.get();
        }
    }
    // Erasing waits until the pass is over, so indices stay valid while routines run.
    std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& s : _routines)
        if (!s->finished) ++n;
    return n;
}

}  // namespace engine
