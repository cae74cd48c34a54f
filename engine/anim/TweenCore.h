#pragma once
// The state of one tween or sequence as the TweenManager keeps it in its pool. Game code holds
// Tween / Sequence handles, never these.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Easing.h"
#include "engine/anim/LoopType.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// Names one pooled tween: the slot, its reuse count and the runtime that made it.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no tween
    uint64_t runtime = 0;
    bool operator==(const TweenId&) const = default;
};

// What a tween animates: a getter (read once, when the tween starts) and a setter.
template <class T>
struct TweenAccessor {
    std::function<T()> get;
    std::function<void(T)> set;
};
using TweenAccess = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<int>, TweenAccessor<Vector2>,
                                 TweenAccessor<Vector3>, TweenAccessor<Color>>;

// Any tweened value as four floats (an int tween runs as a float and is rounded for its setter).
struct TweenValue {
    float v[4]{};
};

enum class TweenKind : uint8_t { Tweener, Sequence };
enum class TweenCallback : uint8_t { Start, Update, StepComplete, Complete, Kill };

constexpr uint32_t kNoTween = UINT32_MAX;

struct SequenceChild {
    double start = 0;           // seconds from the start of the sequence's loop
    uint32_t tween = kNoTween;  // a nested tween or sequence; kNoTween for a callback
    std::function<void()> callback;
};

struct TweenCore {
    uint32_t index = 0;
    uint32_t generation = 1;
    TweenKind kind = TweenKind::Tweener;
    bool inUse = false;
    bool killed = false;
    uint32_t parent = kNoTween;  // the sequence that owns it

    // Settings.
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float easeOvershoot = Easing::kDefaultOvershoot;
    float easePeriod = 0;
    std::shared_ptr<const AnimationCurve> curve;
    float timeScale = 1;
    bool unscaled = false;
    bool autoKill = true;
    std::shared_ptr<Object*> targetLife;  // reads null once the target is destroyed
    std::string id;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Progress.
    bool playing = true;
    bool startedUp = false;  // start values read, children sorted
    bool started = false;    // OnStart ran
    bool completed = false;
    uint32_t epoch = 0;      // bumped when a call jumps the tween (Complete, Restart)
    double delayElapsed = 0;
    double pos = 0;          // inside the current loop, [0, duration)
    int completedLoops = 0;

    // Tweener.
    TweenAccess access;
    TweenValue start, end, change;
    bool punch = false;
    int vibrato = 10;
    float elasticity = 1;

    // Sequence.
    std::vector<SequenceChild> children;
    double lastInsert = 0;
    double lastSeqTime = -1;  // where the children were last brought to; -1: before the start
};

}  // namespace engine
