/*
 * Keeps tweens and sequences in a pool of reusable slots and moves them forward once a frame.
 * Update walks the roots, the tweens no sequence owns; Advance takes time through delay, loops and
 * callbacks, and for a sequence goes on to the children through SequenceGoto, which calls Advance
 * again. Rewinds go through SilentGoto, which sets progress and values without callbacks. A kill
 * marks the core and queues it, and Recycle clears the slot later, so references up the call stack
 * survive callbacks. A dead target or a throwing getter or setter raises an abort flag in _frame,
 * and RunRoot then kills the whole root.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Frame times are floats summed as doubles; this much counts as "reached".
constexpr double kEpsilon = 1e-6;

// Packs a value into the four floats that Startup and ApplyTweener work on. Components the type
// lacks stay 0, so loops over four floats need no type check. An int passes through a float, which
// is exact for whole numbers up to 16,777,216.
template <class T>
TweenValue ToValue(const T& v) {
    TweenValue out;
    if constexpr (std::is_same_v<T, float>) {
        out.v[0] = v;
    } else if constexpr (std::is_same_v<T, int>) {
        out.v[0] = static_cast<float>(v);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        out.v[0] = v.x;
        out.v[1] = v.y;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        out.v[0] = v.x;
        out.v[1] = v.y;
        out.v[2] = v.z;
    } else if constexpr (std::is_same_v<T, Color>) {
        out.v[0] = v.r;
        out.v[1] = v.g;
        out.v[2] = v.b;
        out.v[3] = v.a;
    }
    return out;
}

// A damped swing that starts and ends at 0: `halfWaves` swings, the backward ones scaled by
// `elasticity`.
float PunchOffset(float e, int halfWaves, float elasticity) {
    // With 10 half waves, e = 0.05 gives sin(pi / 2) * 0.95 = 0.95 and e = 0.15 gives -0.85, which
    // an elasticity of 0.5 turns into -0.425. The ends answer 0 outright, so the value lands
    // exactly on its start.
    if (e <= 0 || e >= 1) return 0;
    float s = std::sin(Mathf::PI * static_cast<float>(std::max(1, halfWaves)) * e) * (1 - e);
    if (s < 0) s *= Mathf::Clamp01(elasticity);
    return s;
}

}  // namespace

// Resolve compares this generation with the one in an id, so a handle kept from another runtime
// does not reach a tween of this one.
TweenManager::TweenManager() : _runtime(Runtime::HasCurrent() ? Runtime::Current().Generation() : 0) {
    _roots.reserve(static_cast<size_t>(kDefaultTweenCapacity + kDefaultSequenceCapacity));
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Instance() { return AnimationSystem::Instance().Tweens(); }

// Null when no AnimationSystem is found. The handles go through here, which is why their calls do
// nothing in that case.
TweenManager* TweenManager::Current() {
    auto* system = AnimationSystem::Find();
    return system ? &system->Tweens() : nullptr;
}

// Builds cores ahead of time so that Allocate finds them on the free lists. Capacities go up and
// not down: SetCapacity(50, 0) after SetCapacity(200, 10) changes nothing.
void TweenManager::SetCapacity(int tweens, int sequences) {
    tweens = std::max(0, tweens);
    sequences = std::max(0, sequences);
    _tweenCapacity = std::max(_tweenCapacity, tweens);
    _sequenceCapacity = std::max(_sequenceCapacity, sequences);
    auto make = [this](TweenKind kind, int& made, int wanted, std::vector<uint32_t>& freeList) {
        freeList.reserve(static_cast<size_t>(wanted));
        // `made` counts cores in use as well as free ones: with 30 made and 50 wanted, 20 are
        // added.
        while (made < wanted) {
            auto core = std::make_unique<TweenCore>();
            core->index = static_cast<uint32_t>(_slots.size());
            core->kind = kind;
            freeList.push_back(core->index);
            // The vector holds pointers, so a TweenCore reference stays good when _slots grows
            // during a callback.
            _slots.push_back(std::move(core));
            ++made;
        }
    };
    make(TweenKind::Tweener, _madeTweeners, tweens, _freeTweeners);
    make(TweenKind::Sequence, _madeSequences, sequences, _freeSequences);
    _roots.reserve(static_cast<size_t>(_tweenCapacity + _sequenceCapacity));
    _toRecycle.reserve(static_cast<size_t>(_tweenCapacity + _sequenceCapacity));
}

// Takes the slot freed last, or builds a new one. The core joins _roots at once, even if it is
// about to go into a sequence; Recycle sorts that out.
TweenCore& TweenManager::Allocate(TweenKind kind) {
    auto& freeList = kind == TweenKind::Tweener ? _freeTweeners : _freeSequences;
    TweenCore* core;
    if (!freeList.empty()) {
        core = _slots[freeList.back()].get();
        freeList.pop_back();
    } else {
        int& made = kind == TweenKind::Tweener ? _madeTweeners : _madeSequences;
        int& capacity = kind == TweenKind::Tweener ? _tweenCapacity : _sequenceCapacity;
        ++made;
        // The capacity is a mark for growing, not a limit: with 200, the 201st core logs a warning
        // and raises it to 400. From a capacity of 0, `made` supplies the new value.
        if (made > capacity) {
            int raised = std::max(capacity * 2, made);
            Log::Warning("TweenManager -> Allocate -> capacity of '{0}' {1} reached, raised to '{2}'", capacity,
                         kind == TweenKind::Tweener ? "tweens" : "sequences", raised);
            capacity = raised;
            _roots.reserve(static_cast<size_t>(_tweenCapacity + _sequenceCapacity));
        }
        auto fresh = std::make_unique<TweenCore>();
        fresh->index = static_cast<uint32_t>(_slots.size());
        fresh->kind = kind;
        core = fresh.get();
        _slots.push_back(std::move(fresh));
    }
    core->inUse = true;
    core->killed = false;
    core->ease = defaultEase == Ease::Unset ? Ease::OutQuad : defaultEase;
    _roots.push_back(core->index);
    return *core;
}

TweenId TweenManager::CreateTweener(TweenAccess access, TweenValue end, float duration) {
    bool hasSetter = std::visit(
        [](auto& a) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) return false;
            else return static_cast<bool>(a.set) && static_cast<bool>(a.get);
        },
        access);
    // The empty id has generation 0, so later calls on it do nothing. The getter is just tested
    // here; Startup calls it when the delay is over.
    if (!hasSetter) {
        Log::Error("TweenManager -> CreateTweener -> a tween needs a getter and a setter");
        return {};
    }
    TweenCore& c = Allocate(TweenKind::Tweener);
    c.access = std::move(access);
    c.end = end;
    // A negative, NaN or infinite duration becomes 0, and Advance then finishes the tween in one
    // step.
    c.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
    return IdOf(c);
}

// Here `end` holds the strength of the swing rather than a goal: ApplyTweener adds `end` times
// PunchOffset to the start value, so the tween finishes where it began.
TweenId TweenManager::CreatePunch(TweenAccessor<Vector3> access, Vector3 punch, float duration, int vibrato,
                                  float elasticity) {
    TweenId id = CreateTweener(std::move(access), ToValue(punch), duration);
    if (auto* c = Resolve(id)) {
        c->punch = true;
        c->vibrato = vibrato;
        c->elasticity = elasticity;
        c->ease = Ease::Linear;  // the swing carries its own decay
    }
    return id;
}

TweenId TweenManager::CreateSequence() {
    TweenCore& c = Allocate(TweenKind::Sequence);
    return IdOf(c);
}

// Answers null for an empty id, one from another runtime, or one whose tween was killed. KillCore
// raises the generation, so an id goes stale at the kill and does not come back to life when the
// slot is reused.
TweenCore* TweenManager::Resolve(const TweenId& id) const {
    if (id.generation == 0 || id.runtime != _runtime || id.index >= _slots.size()) return nullptr;
    TweenCore* c = _slots[id.index].get();
    if (!c->inUse || c->killed || c->generation != id.generation) return nullptr;
    return c;
}

TweenCore& TweenManager::RootOf(TweenCore& c) const {
    TweenCore* r = &c;
    while (r->parent != kNoTween) r = _slots[r->parent].get();
    return *r;
}

// Looks at the parent alone: true for a tween no sequence owns, a warning and false for a nested
// one.
bool TweenManager::RootAlive(const TweenCore& c, const char* method) const {
    if (c.parent == kNoTween) return true;
    Log::Warning("TweenManager -> {0} -> a tween inside a sequence is controlled by its sequence", method);
    return false;
}

template <class F>
void TweenManager::RunRoot(TweenCore& root, F&& f) {
    // Saved and put back because a callback may complete or restart another tween, which starts a
    // RunRoot inside this one. The abort flag is read before the restore, so it kills the root it
    // was raised under and not the outer one.
    RootFrame saved = _frame;
    _frame = {&root, false};
    f();
    bool abort = _frame.abort;
    _frame = saved;
    if (abort && !root.killed) KillCore(root, false);
}

void TweenManager::Fire(TweenCore& c, std::function<void()>& fn) {
    if (!fn || c.killed || _frame.abort) return;
    // Moved out while it runs, so a callback may replace itself.
    std::function<void()> local = std::move(fn);
    // A moved-from std::function has no promised content; emptying the slot makes the test after
    // the call reliable.
    fn = nullptr;
    // An exception from a callback is logged and the tween goes on, unlike one from a getter or
    // setter.
    try {
        local();
    } catch (const std::exception& e) {
        Log::Exception(e, "TweenManager -> callback");
    } catch (...) {
        Log::Exception("unknown exception", "TweenManager -> callback");
    }
    if (!fn && c.inUse) fn = std::move(local);
}

// Kills a core and the children below it. The flag is set first, so a second kill made from onKill
// returns at once, and children fire their onKill before the parent does.
void TweenManager::KillCore(TweenCore& c, bool callbacks) {
    if (c.killed || !c.inUse) return;
    c.killed = true;
    c.playing = false;
    ++c.generation;
    // 0 stands for no tween, so the counter skips it when it wraps.
    if (c.generation == 0) c.generation = 1;
    for (auto& ch : c.children)
        if (ch.tween != kNoTween) KillCore(*_slots[ch.tween], callbacks);
    // The core keeps its progress and flags until Recycle, because callers up the stack still read
    // c.killed and c.completed.
    _toRecycle.push_back(c.index);
    _rootsDirty = true;
    if (callbacks && c.onKill) {
        std::function<void()> fn = std::move(c.onKill);
        c.onKill = nullptr;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e, "TweenManager -> OnKill");
        } catch (...) {
            Log::Exception("unknown exception", "TweenManager -> OnKill");
        }
    }
}

void TweenManager::Recycle() {
    // Update's loop walks _roots by index and holds references to cores, so nothing may be removed
    // or cleared while it runs.
    if (_updateDepth > 0) return;
    if (_rootsDirty) {
        // This must come before the slots are freed. Allocate adds the index to _roots again, and
        // a leftover entry would have the new tween advanced twice a frame.
        std::erase_if(_roots, [this](uint32_t i) {
            const TweenCore& c = *_slots[i];
            return c.killed || c.parent != kNoTween;
        });
        _rootsDirty = false;
    }
    if (_toRecycle.empty()) return;
    // Moved out first: releasing captured state may run destructors that kill other tweens.
    std::vector<uint32_t> batch;
    batch.swap(_toRecycle);
    for (uint32_t i : batch) {
        TweenCore& c = *_slots[i];
        TweenKind kind = c.kind;
        // The generation outlives the reset; starting again at 1 would let ids from earlier uses
        // of the slot resolve.
        uint32_t generation = c.generation;
        uint32_t index = c.index;
        std::vector<SequenceChild> children = std::move(c.children);
        children.clear();
        c = TweenCore{};
        c.children = std::move(children);  // keeps its capacity for the next sequence
        c.kind = kind;
        c.generation = generation;
        c.index = index;
        (kind == TweenKind::Tweener ? _freeTweeners : _freeSequences).push_back(index);
    }
    batch.clear();
    // Hands the emptied buffer back to keep its capacity, unless destructors queued new kills
    // meanwhile; those wait for the next Recycle.
    if (_toRecycle.empty()) _toRecycle.swap(batch);
}

// The time scale and the choice of clock are applied here and nowhere else, so they count for
// roots; a child moves on its sequence's time.
void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Recycle();
    ++_updateDepth;
    // Fixed before the loop: a tween made by a callback lands behind n and gets its first step
    // next frame. The loop goes by index because that append may move the vector's storage.
    const size_t n = _roots.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore& c = *_slots[_roots[i]];
        // A callback earlier in this loop may have killed this tween or placed it in a sequence.
        if (c.killed || c.parent != kNoTween) continue;
        if (TargetDead(c)) {
            KillCore(c, false);
            continue;
        }
        if (!c.playing || c.completed) continue;
        double dt = static_cast<double>(c.unscaled ? unscaledDeltaTime : deltaTime) * c.timeScale;
        // The negated test turns NaN into 0 as well as negative steps.
        if (!(dt >= 0)) dt = 0;
        RunRoot(c, [&] { Advance(c, dt); });
        // Killing after Advance puts OnKill behind OnComplete. With autoKill off the core stays in
        // _roots, completed and skipped, until it is restarted or killed.
        if (!c.killed && c.completed && c.autoKill) KillCore(c, true);
    }
    --_updateDepth;
    Recycle();
}

// The delay plus the loops, an endless tween counting as one loop: delay 0.5, duration 2 and 3
// loops give 6.5.
double TweenManager::FullDuration(const TweenCore& c) {
    return c.delay + static_cast<double>(c.duration) * (c.loops < 0 ? 1 : c.loops);
}

// Progress on the same scale as FullDuration: a delay of 0.5 waited out, one loop of 2 done and
// 0.25 into the next give 2.75.
double TweenManager::LocalElapsed(const TweenCore& c) {
    return c.delayElapsed + static_cast<double>(c.duration) * c.completedLoops + c.pos;
}

// Runs when the delay is over, and not again on a new loop or a Restart, so a tween keeps the
// start value it read first.
bool TweenManager::Startup(TweenCore& c) {
    c.startedUp = true;
    if (c.kind == TweenKind::Sequence) {
        // SequenceGoto stops at the first child that lies beyond its goal and so depends on this
        // order. The sort is stable, so children with the same start keep the order they were
        // placed in.
        std::stable_sort(c.children.begin(), c.children.end(),
                         [](const SequenceChild& a, const SequenceChild& b) { return a.start < b.start; });
        c.lastSeqTime = -1;
        return true;
    }
    if (TargetDead(c)) {
        // Makes RunRoot kill the whole root without callbacks, including a surrounding sequence
        // and its other children.
        _frame.abort = true;
        return false;
    }
    try {
        TweenValue start = std::visit(
            [](auto& a) -> TweenValue {
                if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) return {};
                else return ToValue(a.get());
            },
            c.access);
        c.start = start;
    } catch (const std::exception& e) {
        Log::Exception(e, "TweenManager -> getter");
        _frame.abort = true;
        return false;
    }
    for (int k = 0; k < 4; ++k) c.change.v[k] = c.end.v[k] - c.start.v[k];
    return true;
}

// Works out the value for the current progress and hands it to the setter. It leaves the progress
// alone, so Advance and SilentGoto can share it.
bool TweenManager::ApplyTweener(TweenCore& c) {
    if (TargetDead(c)) {
        _frame.abort = true;
        return false;
    }
    int loopIndex;
    float t;
    bool finished = c.loops >= 0 && c.completedLoops >= c.loops;
    // A finished tween has pos 0, which would show the start, so the last loop is taken at its
    // end. For a Yoyo of 2 loops that is loop 1 reversed: t = 0, back at the start value.
    if (finished) {
        loopIndex = std::max(0, c.loops - 1);
        t = 1;
    } else if (c.duration <= kEpsilon) {
        loopIndex = c.completedLoops;  // reset to before its start
        t = 0;
    } else {
        loopIndex = c.completedLoops;
        t = static_cast<float>(c.pos / c.duration);
    }
    if (c.loopType == LoopType::Yoyo && (loopIndex % 2) == 1) t = 1 - t;
    float e = c.ease == Ease::Custom && c.curve ? c.curve->Evaluate(t)
                                                : Easing::Evaluate(c.ease, t, c.easeOvershoot, c.easePeriod);
    TweenValue v;
    if (c.punch) {
        float f = PunchOffset(e, c.vibrato, c.elasticity);
        for (int k = 0; k < 4; ++k) v.v[k] = c.start.v[k] + c.end.v[k] * f;
    } else {
        // Incremental adds whole changes: start 0, change 10 and 3 loops end at 0 + 10 * (2 + 1) =
        // 30.
        float base = c.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.f;
        for (int k = 0; k < 4; ++k) v.v[k] = c.start.v[k] + c.change.v[k] * (base + e);
    }
    try {
        // The cases follow the order of the types in TweenAccess, index 0 being the empty state,
        // so a change there has to be made here too.
        switch (c.access.index()) {
            case 1: std::get<1>(c.access).set(v.v[0]); break;
            case 2: std::get<2>(c.access).set(static_cast<int>(std::lround(v.v[0]))); break;
            case 3: std::get<3>(c.access).set(Vector2{v.v[0], v.v[1]}); break;
            case 4: std::get<4>(c.access).set(Vector3{v.v[0], v.v[1], v.v[2]}); break;
            case 5: std::get<5>(c.access).set(Color{v.v[0], v.v[1], v.v[2], v.v[3]}); break;
            default: break;
        }
    } catch (const std::exception& ex) {
        Log::Exception(ex, "TweenManager -> setter");
        _frame.abort = true;
        return false;
    }
    return true;
}

// Moves a root or a child by `dt` seconds of its own time and fires what falls due, in the order
// OnStart, OnUpdate, OnStepComplete, OnComplete. A callback may kill or jump the tween, so Stopped
// is asked before progress is touched again.
void TweenManager::Advance(TweenCore& c, double dt) {
    if (c.killed || c.completed) return;
    // Complete and Restart raise c.epoch; Stopped gets the earlier value so that this call can
    // tell it has been overtaken.
    const uint32_t epoch = c.epoch;
    if (c.delayElapsed < c.delay) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay - kEpsilon) return;
        // Time beyond the delay goes into the tween: with a delay of 0.5, 0.4 waited and a dt of
        // 0.25, 0.15 is left. Setting delayElapsed back to the delay keeps LocalElapsed from
        // counting that rest twice.
        dt = std::max(0.0, c.delayElapsed - c.delay);
        c.delayElapsed = c.delay;
    }
    if (!c.startedUp && !Startup(c)) return;
    if (!c.started) {
        c.started = true;
        Fire(c, c.onStart);
        if (Stopped(c, epoch)) return;
    }
    const int loops = c.loops;
    const double dur = c.duration;
    int crossed = 0;
    bool done = false;
    if (c.kind == TweenKind::Tweener) {
        if (dur <= kEpsilon) {
            // Nothing to play: every loop (an endless tween's first) ends at once.
            crossed = loops < 0 ? 1 : std::max(0, loops - c.completedLoops);
            c.completedLoops = loops < 0 ? 1 : loops;
            // An endless tween becomes a one-loop tween here, because ApplyTweener takes a tween
            // as finished only when `loops` is not negative.
            c.loops = loops < 0 ? 1 : loops;
            c.pos = 0;
            done = true;
        } else {
            double p = c.pos + dt;
            if (p < dur - kEpsilon) {
                c.pos = p;
            } else {
                // Duration 1, pos 0.9 and dt 2.3 give p = 3.2: three loops crossed and a new pos
                // of 0.2. The floor of 1 on n covers rounding in the division, since p has already
                // reached the end within kEpsilon.
                double whole = std::floor((p + kEpsilon) / dur);
                long long n = std::max(1LL, static_cast<long long>(whole));
                if (loops >= 0) n = std::min<long long>(n, loops - c.completedLoops);
                // Limits the loops counted in one step so that the casts to int below hold; the
                // clamp on pos then drops the time left over.
                if (n > std::numeric_limits<int>::max() / 2) n = std::numeric_limits<int>::max() / 2;
                c.completedLoops += static_cast<int>(n);
                crossed = static_cast<int>(n);
                if (loops >= 0 && c.completedLoops >= loops) {
                    done = true;
                    c.pos = 0;
                } else {
                    c.pos = std::clamp(p - static_cast<double>(n) * dur, 0.0, dur);
                    // Keeps pos below the duration: a value this close to the end belongs to the
                    // start of the next loop.
                    if (c.pos >= dur - kEpsilon) c.pos = 0;
                }
            }
        }
        if (!ApplyTweener(c)) return;
    } else {
        // A sequence goes loop by loop, as its children and callbacks have to run in each.
        // Duration 2, pos 1.5 and dt 3 run to the end of this loop, through a whole one, and then
        // to 0.5.
        double remaining = dt;
        for (;;) {
            double target = c.pos + remaining;
            if (dur > kEpsilon && target < dur - kEpsilon) {
                SequenceGoto(c, target, epoch);
                if (Stopped(c, epoch)) return;
                c.pos = target;
                break;
            }
            SequenceGoto(c, dur, epoch);
            if (Stopped(c, epoch)) return;
            remaining = std::max(0.0, target - dur);
            // Raised after SequenceGoto, which reads the direction of a Yoyo loop from
            // completedLoops.
            ++c.completedLoops;
            ++crossed;
            c.pos = 0;
            if (loops >= 0 && c.completedLoops >= loops) {
                done = true;
                break;
            }
            BeginSequenceLoop(c);
            if (Stopped(c, epoch)) return;
            // An endless sequence of no length plays one loop a frame.
            if (dur <= kEpsilon ? loops < 0 : remaining <= kEpsilon) break;
        }
    }
    // Set before the callbacks, so IsComplete answers true inside them and a call to Complete from
    // there does nothing.
    if (done) c.completed = true;
    Fire(c, c.onUpdate);
    if (Stopped(c, epoch)) return;
    // A long frame that crossed three loops fires OnStepComplete three times, though a tweener's
    // setter ran once, with the final value.
    for (int i = 0; i < crossed; ++i) {
        Fire(c, c.onStepComplete);
        if (Stopped(c, epoch)) return;
    }
    if (done) Fire(c, c.onComplete);
}

// Brings the children from lastSeqTime to a place in the current loop. Going forwards it advances
// them with their callbacks; going backwards it places them silently, and just the callbacks
// placed on the sequence itself run.
void TweenManager::SequenceGoto(TweenCore& seq, double posInLoop, uint32_t epoch) {
    const double dur = seq.duration;
    // In an odd Yoyo loop the timeline runs back: with duration 2, 0.5 into the loop is time 1.5.
    double to = (seq.loopType == LoopType::Yoyo && (seq.completedLoops % 2) == 1) ? dur - posInLoop : posInLoop;
    const double from = seq.lastSeqTime;
    if (to >= from) {
        for (size_t i = 0; i < seq.children.size(); ++i) {
            SequenceChild& ch = seq.children[i];
            if (ch.start > to + kEpsilon) break;
            if (ch.tween == kNoTween) {
                // Takes the callbacks after `from` up to and including `to`. On a fresh pass
                // `from` is -1, so one placed at 0 runs as well.
                if (ch.start > from + kEpsilon && ch.callback) {
                    try {
                        ch.callback();
                    } catch (const std::exception& e) {
                        Log::Exception(e, "TweenManager -> sequence callback");
                    } catch (...) {
                        Log::Exception("unknown exception", "TweenManager -> sequence callback");
                    }
                    if (Stopped(seq, epoch)) return;
                }
                continue;
            }
            TweenCore& cc = *_slots[ch.tween];
            if (cc.completed) continue;
            // The step comes from where the child should be, not from the frame time, so errors do
            // not add up: start 1, `to` 1.75 and 0.3 already done give 0.45. FullDuration caps it
            // for a child that ends before `to`.
            double local = std::min(to - ch.start, FullDuration(cc));
            Advance(cc, std::max(0.0, local - LocalElapsed(cc)));
            if (Stopped(seq, epoch)) return;
        }
    } else {
        // Playing backwards (a yoyo loop): callbacks stepped over run too, in reverse order.
        for (size_t i = seq.children.size(); i-- > 0;) {
            SequenceChild& ch = seq.children[i];
            if (ch.tween != kNoTween || !ch.callback) continue;
            // A callback at `to` counts, one at `from` does not, so a turning point runs its
            // callback once. With duration 2, one at 2 ran when the forward loop ended and is
            // passed over here; one at 0 runs at the end of the way back, and the next forward
            // loop skips it.
            if (ch.start >= to - kEpsilon && ch.start < from - kEpsilon) {
                try {
                    ch.callback();
                } catch (const std::exception& e) {
                    Log::Exception(e, "TweenManager -> sequence callback");
                } catch (...) {
                    Log::Exception("unknown exception", "TweenManager -> sequence callback");
                }
                if (Stopped(seq, epoch)) return;
            }
        }
        SilentPlaceChildren(seq, to);
        if (Stopped(seq, epoch)) return;
    }
    seq.lastSeqTime = to;
}

void TweenManager::BeginSequenceLoop(TweenCore& seq) {
    if (seq.loopType == LoopType::Yoyo) return;  // the next loop runs back from where this one ended
    // Restart and Incremental both rewind the children, so a sequence does not build up over its
    // loops. The -1 below lets callbacks at 0 run again.
    SilentPlaceChildren(seq, 0);
    seq.lastSeqTime = -1;
}

// Puts every child where `seqTime` has it, without callbacks. Children not reached are reset
// latest first, then the reached ones are placed in order, so a later child wins on a shared
// property.
void TweenManager::SilentPlaceChildren(TweenCore& seq, double seqTime) {
    // Going in reverse lets the earliest child write last: for x moving 0 to 1 and then 1 to 2, a
    // full rewind writes 1 from the second tween and then 0 from the first.
    for (size_t i = seq.children.size(); i-- > 0;) {
        SequenceChild& ch = seq.children[i];
        if (ch.tween == kNoTween || ch.start < seqTime) continue;
        TweenCore& cc = *_slots[ch.tween];
        if (LocalElapsed(cc) > kEpsilon || cc.completed) SilentGoto(cc, 0);
        if (_frame.abort || seq.killed) return;
    }
    for (auto& ch : seq.children) {
        if (ch.tween == kNoTween || ch.start >= seqTime) continue;
        TweenCore& cc = *_slots[ch.tween];
        double local = std::min(seqTime - ch.start, FullDuration(cc));
        // A child already in place is passed over, which spares its setter a call.
        if (std::fabs(LocalElapsed(cc) - local) > kEpsilon || (cc.completed && local < FullDuration(cc) - kEpsilon))
            SilentGoto(cc, local);
        if (_frame.abort || seq.killed) return;
    }
}

// Sets a tween to `local` seconds from its beginning, delay included. Delay 0.5, duration 2, 3
// loops and local 5 give t = 4.5, so two loops done and pos 0.5.
void TweenManager::SilentGoto(TweenCore& c, double local) {
    const double dur = c.duration;
    const int loops = c.loops < 0 ? 1 : c.loops;
    c.completed = false;
    if (local <= c.delay + kEpsilon) {
        c.delayElapsed = std::max(0.0, std::min(local, static_cast<double>(c.delay)));
        c.completedLoops = 0;
        c.pos = 0;
    } else {
        c.delayElapsed = c.delay;
        double t = local - c.delay;
        if (dur <= kEpsilon || t >= dur * loops - kEpsilon) {
            c.completedLoops = loops;
            c.pos = 0;
            c.completed = true;
        } else {
            int n = static_cast<int>(std::floor(t / dur));
            c.completedLoops = std::clamp(n, 0, loops - 1);
            c.pos = std::max(0.0, t - dur * c.completedLoops);
        }
    }
    // Before Startup there is no start value to write from, so setting the counters is enough.
    if (!c.startedUp) return;
    if (c.kind == TweenKind::Tweener) {
        ApplyTweener(c);
        return;
    }
    if (local <= c.delay + kEpsilon) {
        SilentPlaceChildren(c, 0);
        c.lastSeqTime = -1;
        return;
    }
    double inLoop = c.completed ? dur : c.pos;
    // A completed core has completedLoops equal to loops, so its last loop is one lower. For a
    // Yoyo of 2 loops that is loop 1, which ends at time 0.
    int loopIndex = c.completed ? loops - 1 : c.completedLoops;
    double seqTime = (c.loopType == LoopType::Yoyo && loopIndex % 2 == 1) ? dur - inLoop : inLoop;
    SilentPlaceChildren(c, seqTime);
    c.lastSeqTime = seqTime;
}

// Lets OnStart fire again after a Restart, down through nested sequences. startedUp stays set, so
// start values are kept and a started sequence still takes no more children.
void TweenManager::ResetStarted(TweenCore& c) {
    c.started = false;
    for (auto& ch : c.children)
        if (ch.tween != kNoTween) ResetStarted(*_slots[ch.tween]);
}

// ---- queries and control -------------------------------------------------------------------

bool TweenManager::IsActive(const TweenId& id) const { return Resolve(id) != nullptr; }

// For a child the root's state decides, as the child's own `playing` flag is not looked at. A
// tween waiting out its delay counts as playing.
bool TweenManager::IsPlaying(const TweenId& id) const {
    TweenCore* c = Resolve(id);
    if (!c || c->completed) return false;
    TweenCore& root = RootOf(*c);
    return root.playing && !root.completed;
}

// A root with autoKill on is killed right after completing and its id goes stale, so the answer
// then turns to false. Children keep answering until their sequence is killed.
bool TweenManager::IsComplete(const TweenId& id) const {
    TweenCore* c = Resolve(id);
    return c && c->completed;
}

bool TweenManager::IsNested(const TweenId& id) const {
    TweenCore* c = Resolve(id);
    return c && c->parent != kNoTween;
}

float TweenManager::Duration(const TweenId& id, bool includeLoops) const {
    TweenCore* c = Resolve(id);
    if (!c) return 0;
    if (!includeLoops) return c->duration;
    if (c->loops < 0) return std::numeric_limits<float>::infinity();
    return c->duration * static_cast<float>(c->loops);
}

bool TweenManager::Kill(const TweenId& id, bool complete) {
    TweenCore* c = Resolve(id);
    if (!c || !RootAlive(*c, "Kill")) return false;
    // autoKill may kill the tween inside this call; c can still be read because its slot is
    // cleared later, in Recycle. An endless tween refuses to complete and is simply killed.
    if (complete) Complete(id);
    if (!c->killed) KillCore(*c, true);
    return true;
}

bool TweenManager::Complete(const TweenId& id) {
    TweenCore* c = Resolve(id);
    if (!c || !RootAlive(*c, "Complete")) return false;
    if (c->completed || c->loops < 0) return false;  // an endless tween has no end to jump to
    if (TargetDead(*c)) {
        KillCore(*c, false);
        return false;
    }
    ++c->epoch;
    RunRoot(*c, [&] {
        // Delay 0.5, duration 2, 2 loops and 1 second elapsed leave 3.5, taken in one step
        // whatever the time scale or a pause. The added kEpsilon covers rounding.
        double rest = FullDuration(*c) - LocalElapsed(*c);
        Advance(*c, std::max(0.0, rest) + kEpsilon);
    });
    if (!c->killed && c->completed && c->autoKill) KillCore(*c, true);
    return true;
}

bool TweenManager::Pause(const TweenId& id) {
    TweenCore* c = Resolve(id);
    if (!c || !RootAlive(*c, "Pause")) return false;
    c->playing = false;
    return true;
}

// Lifts a pause and no more. A completed tween stays where it is, since Update skips it; Restart
// runs it again.
bool TweenManager::Play(const TweenId& id) {
    TweenCore* c = Resolve(id);
    if (!c || !RootAlive(*c, "Play")) return false;
    c->playing = true;
    return true;
}

bool TweenManager::Restart(const TweenId& id, bool includeDelay) {
    TweenCore* c = Resolve(id);
    if (!c || !RootAlive(*c, "Restart")) return false;
    if (TargetDead(*c)) {
        KillCore(*c, false);
        return false;
    }
    ++c->epoch;
    RunRoot(*c, [&] { SilentGoto(*c, 0); });
    // Writing the start values may have raised the abort flag, and RunRoot has then killed the
    // tween.
    if (c->killed) return false;
    ResetStarted(*c);
    c->completed = false;
    c->playing = true;
    // A delay marked as fully waited lets Advance go straight on to the start.
    if (!includeDelay) c->delayElapsed = c->delay;
    return true;
}

// Replays from the beginning, so jumping back from 3 to 2 seconds fires the callbacks of the first
// 2 seconds again. With a delay of 1, Goto(3) lands 2 seconds into the tween.
bool TweenManager::Goto(const TweenId& id, float seconds, bool andPlay) {
    if (!Restart(id, true)) return false;
    TweenCore* c = Resolve(id);
    if (!c) return false;
    const double to = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    RunRoot(*c, [&] { Advance(*c, to); });
    if (!c->killed && c->completed && c->autoKill) {
        KillCore(*c, true);
        return true;
    }
    c->playing = andPlay;
    return true;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // The life handle of a destroyed target reads null too, so a null target would match those
    // tweens.
    if (!target) return 0;
    int count = 0;
    // Callbacks may add tweens while this runs; the size taken beforehand leaves them out.
    const size_t n = _roots.size();
    for (size_t i = 0; i < n && i < _roots.size(); ++i) {
        TweenCore& c = *_slots[_roots[i]];
        if (c.killed || c.parent != kNoTween || !c.targetLife || *c.targetLife != target) continue;
        Kill(IdOf(c), complete);
        ++count;
    }
    return count;
}

// Matches roots, not children inside sequences. `id` is compared again after callbacks have run,
// so the text behind it must last for the whole call.
int TweenManager::Kill(std::string_view id, bool complete) {
    int count = 0;
    const size_t n = _roots.size();
    for (size_t i = 0; i < n && i < _roots.size(); ++i) {
        TweenCore& c = *_slots[_roots[i]];
        if (c.killed || c.parent != kNoTween || c.id != id) continue;
        Kill(IdOf(c), complete);
        ++count;
    }
    return count;
}

int TweenManager::Complete(const Object* target) {
    if (!target) return 0;
    int count = 0;
    const size_t n = _roots.size();
    for (size_t i = 0; i < n && i < _roots.size(); ++i) {
        TweenCore& c = *_slots[_roots[i]];
        if (c.killed || c.parent != kNoTween || !c.targetLife || *c.targetLife != target) continue;
        // Endless and already completed tweens are refused by Complete and so not counted.
        if (Complete(IdOf(c))) ++count;
    }
    return count;
}

// _roots can hold killed or nested entries until the next Recycle, hence the filter. Paused tweens
// and completed ones kept alive are counted.
int TweenManager::ActiveCount() const {
    int count = 0;
    for (uint32_t i : _roots) {
        const TweenCore& c = *_slots[i];
        if (!c.killed && c.parent == kNoTween) ++count;
    }
    return count;
}

// ---- options --------------------------------------------------------------------------------

void TweenManager::SetDelay(const TweenId& id, float seconds) {
    TweenCore* c = Resolve(id);
    // Refused for a child, because the sequence's duration was worked out with the child's delay
    // when it was placed. SetLoops refuses for the same reason.
    if (!c || !RootAlive(*c, "SetDelay")) return;
    c->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
}

void TweenManager::SetEase(const TweenId& id, Ease ease, float overshootOrAmplitude, float period) {
    TweenCore* c = Resolve(id);
    if (!c) return;
    if (ease == Ease::Unset) ease = defaultEase == Ease::Unset ? Ease::OutQuad : defaultEase;
    c->ease = ease;
    c->easeOvershoot = overshootOrAmplitude;
    c->easePeriod = period;
}

void TweenManager::SetEase(const TweenId& id, std::shared_ptr<const AnimationCurve> curve) {
    TweenCore* c = Resolve(id);
    if (!c) return;
    c->curve = std::move(curve);
    c->ease = c->curve ? Ease::Custom : Ease::Linear;
}

void TweenManager::SetLoops(const TweenId& id, int loops, LoopType type) {
    TweenCore* c = Resolve(id);
    if (!c || !RootAlive(*c, "SetLoops")) return;
    // 0 becomes 1, and any negative count becomes -1.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
}

void TweenManager::SetTarget(const TweenId& id, const Object* target) {
    TweenCore* c = Resolve(id);
    if (!c) return;
    c->targetLife = target ? target->LifeHandle() : nullptr;
}

void TweenManager::SetId(const TweenId& id, std::string tweenId) {
    if (TweenCore* c = Resolve(id)) c->id = std::move(tweenId);
}

void TweenManager::SetAutoKill(const TweenId& id, bool autoKill) {
    if (TweenCore* c = Resolve(id)) c->autoKill = autoKill;
}

void TweenManager::SetTimeScale(const TweenId& id, float scale) {
    // A scale of 0 holds the tween still while IsPlaying stays true. Negative values become 0, NaN
    // and infinity become 1.
    if (TweenCore* c = Resolve(id)) c->timeScale = std::isfinite(scale) ? std::max(0.f, scale) : 1.f;
}

void TweenManager::SetUnscaledTime(const TweenId& id, bool unscaled) {
    if (TweenCore* c = Resolve(id)) c->unscaled = unscaled;
}

void TweenManager::SetCallback(const TweenId& id, TweenCallback which, std::function<void()> fn) {
    TweenCore* c = Resolve(id);
    if (!c) return;
    switch (which) {
        case TweenCallback::Start: c->onStart = std::move(fn); break;
        case TweenCallback::Update: c->onUpdate = std::move(fn); break;
        case TweenCallback::StepComplete: c->onStepComplete = std::move(fn); break;
        case TweenCallback::Complete: c->onComplete = std::move(fn); break;
        case TweenCallback::Kill: c->onKill = std::move(fn); break;
    }
}

// ---- sequences ------------------------------------------------------------------------------

bool TweenManager::Place(TweenCore& seq, TweenCore& child, double at, const char* method) {
    // The checks come before the first change, so a refused call leaves both tweens as they were.
    if (seq.kind != TweenKind::Sequence) {
        Log::Error("TweenManager -> {0} -> only a sequence takes tweens", method);
        return false;
    }
    if (seq.startedUp) {
        Log::Error("TweenManager -> {0} -> a sequence that has started takes no more tweens", method);
        return false;
    }
    // A delayElapsed above 0 means the tween has already begun to wait out its delay on its own.
    if (&child == &seq || child.parent != kNoTween || child.startedUp || child.delayElapsed > 0) {
        Log::Error("TweenManager -> {0} -> the tween has started or belongs to a sequence already", method);
        return false;
    }
    // Climbs from seq to its root. If A holds B, putting A into B would close a ring, and walks
    // along parents or children would not end.
    for (TweenCore* p = &seq; p; p = p->parent == kNoTween ? nullptr : _slots[p->parent].get())
        if (p == &child) {
            Log::Error("TweenManager -> {0} -> a sequence cannot hold itself", method);
            return false;
        }
    if (child.loops < 0) {
        Log::Warning("TweenManager -> {0} -> an endless tween inside a sequence plays once", method);
        child.loops = 1;
    }
    at = std::max(0.0, at);
    seq.children.push_back(SequenceChild{at, child.index, nullptr});
    child.parent = seq.index;
    child.playing = true;
    seq.lastInsert = at;
    // Grows when the child ends later than the timeline: duration 2 and a child with delay 0.5 and
    // length 1, placed at 1.5, give 3; placed at 0 it stays 2.
    seq.duration = static_cast<float>(std::max(static_cast<double>(seq.duration), at + FullDuration(child)));
    _rootsDirty = true;
    return true;
}

bool TweenManager::Append(const TweenId& sequence, const TweenId& tween) {
    TweenCore* s = Resolve(sequence);
    TweenCore* c = Resolve(tween);
    if (!s || !c) return false;
    return Place(*s, *c, s->duration, "Append");
}

bool TweenManager::Join(const TweenId& sequence, const TweenId& tween) {
    TweenCore* s = Resolve(sequence);
    TweenCore* c = Resolve(tween);
    if (!s || !c) return false;
    // lastInsert is the start of the item placed last: after appending A of 1 second and then B, C
    // joins at 1. AppendInterval does not move it, so a Join after a gap still lands beside the
    // item before the gap.
    return Place(*s, *c, s->lastInsert, "Join");
}

bool TweenManager::Insert(const TweenId& sequence, float at, const TweenId& tween) {
    TweenCore* s = Resolve(sequence);
    TweenCore* c = Resolve(tween);
    if (!s || !c) return false;
    return Place(*s, *c, std::isfinite(at) ? at : 0.0, "Insert");
}

bool TweenManager::AppendInterval(const TweenId& sequence, float seconds) {
    TweenCore* s = Resolve(sequence);
    if (!s || s->kind != TweenKind::Sequence || s->startedUp) return false;
    // A gap has no child of its own; the longer duration pushes the next Append back, or adds a
    // pause at the end of the loop.
    if (std::isfinite(seconds) && seconds > 0) s->duration += seconds;
    return true;
}

bool TweenManager::PrependInterval(const TweenId& sequence, float seconds) {
    TweenCore* s = Resolve(sequence);
    if (!s || s->kind != TweenKind::Sequence || s->startedUp) return false;
    if (!std::isfinite(seconds) || seconds <= 0) return true;
    // Starts, duration and lastInsert move together: items at 0 and 1 go to 0.5 and 1.5 for an
    // interval of 0.5, and a later Join still meets the last one.
    for (auto& ch : s->children) ch.start += seconds;
    s->duration += seconds;
    s->lastInsert += seconds;
    return true;
}

bool TweenManager::AppendCallback(const TweenId& sequence, std::function<void()> callback) {
    TweenCore* s = Resolve(sequence);
    if (!s || s->kind != TweenKind::Sequence) return false;
    if (s->startedUp) {
        Log::Error("TweenManager -> AppendCallback -> a sequence that has started takes no more callbacks");
        return false;
    }
    // A callback takes no time, so the duration stays the same. A tween appended next shares its
    // start, and the stable sort keeps the callback ahead of it.
    s->children.push_back(SequenceChild{s->duration, kNoTween, std::move(callback)});
    s->lastInsert = s->duration;
    return true;
}

}  // namespace engine
