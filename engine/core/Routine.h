#pragma once
// Routines are C++20 coroutines resumed by the runtime once per frame (after Update):
//   co_await WaitForSeconds(s);          scaled game time
//   co_await WaitForSecondsRealtime(s);  unscaled time
//   co_await NextFrame();
//   co_await WaitUntil(pred); co_await WaitWhile(pred);
//   co_await Wait(asyncOperation);
//   co_await otherRoutine;               runs it to its end first
// The first step runs at once, up to the first wait. A routine stops when its owner is destroyed
// or when it is stopped by handle.
//
// g++ 12 can destroy the temporaries of a co_await expression twice. Build a wait that captures
// anything with a destructor (a lambda holding a Ref or shared_ptr) in a named local first:
//   auto playing = WaitWhile([ref] { return ref && ref->isPlaying(); });
//   co_await playing;
// Plain waits (WaitForSeconds(2), NextFrame(), co_await child()) hold nothing that matters.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Object;
struct RoutineState;

struct WaitCondition {
    enum class Kind { NextFrame, Seconds, Realtime, Until, While, Operation, Child };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
    AsyncOperationPtr operation;
    std::shared_ptr<RoutineState> child;
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::exception_ptr exception;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = o._h;
            o._h = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }
    explicit operator bool() const { return static_cast<bool>(_h); }
    Handle Release() {
        Handle h = _h;
        _h = nullptr;
        return h;
    }

    // co_await a routine: it is started and the caller resumes after it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle _h = nullptr;
};

struct Routine::ChildAwaiter {
    Routine routine;
    bool await_ready() const noexcept { return !routine; }
    // Starts the child; false (go on at once) when it ended in its first step.
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// State of one running routine; the runtime's scheduler owns it.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle = nullptr;
    std::shared_ptr<Object*> owner;  // empty pointer inside = owner destroyed
    std::weak_ptr<RoutineState> parent;  // the routine waiting for this one to end
    bool hasOwner = false;
    bool stopped = false;
    bool finished = false;
    bool running = false;
    uint64_t waitFrame = 0;
    double waitUntil = 0;
    ~RoutineState();
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return static_cast<bool>(_state); }
    bool operator==(const RoutineHandle& o) const { return _state == o._state; }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

private:
    std::shared_ptr<RoutineState> _state;
};

struct WaitAwaiterBase {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(cond); }
    void await_resume() const noexcept {}
};

inline WaitCondition MakeWait(WaitCondition::Kind kind) {
    WaitCondition c;
    c.kind = kind;
    return c;
}
inline WaitAwaiterBase NextFrame() { return {MakeWait(WaitCondition::Kind::NextFrame)}; }
inline WaitAwaiterBase WaitForSeconds(double s) {
    WaitCondition c = MakeWait(WaitCondition::Kind::Seconds);
    c.seconds = s;
    return {std::move(c)};
}
inline WaitAwaiterBase WaitForSecondsRealtime(double s) {
    WaitCondition c = MakeWait(WaitCondition::Kind::Realtime);
    c.seconds = s;
    return {std::move(c)};
}
inline WaitAwaiterBase WaitUntil(std::function<bool()> pred) {
    WaitCondition c = MakeWait(WaitCondition::Kind::Until);
    c.predicate = std::move(pred);
    return {std::move(c)};
}
inline WaitAwaiterBase WaitWhile(std::function<bool()> pred) {
    WaitCondition c = MakeWait(WaitCondition::Kind::While);
    c.predicate = std::move(pred);
    return {std::move(c)};
}
inline WaitAwaiterBase Wait(AsyncOperationPtr op) {
    WaitCondition c = MakeWait(WaitCondition::Kind::Operation);
    c.operation = std::move(op);
    return {std::move(c)};
}

}  // namespace engine
