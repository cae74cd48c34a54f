/*
 * Turns getter and setter pairs, end values and durations into tweens in the current runtime's
 * TweenManager, and hands back handles to them. Plain value tweens funnel through Make, which
 * packs the end value, creates the tween and attaches its target; punches and sequences call the
 * manager directly. The single-axis, counter and text makers wrap the caller's functions in
 * lambdas first, so the manager deals only with whole typed accessors. No state is kept here: the
 * makers reach the manager through Instance, while the kill and complete calls go through Current
 * and accept that there may be none.
 */
#include "engine/anim/Tweens.h"

#include <memory>

#include "engine/anim/TweenManager.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Packs a value into the leading slots of the common TweenValue, so Vector2{3, 4} fills v[0] and
// v[1] and leaves the others at their defaults. The final branch takes whatever type is left and
// reads r, g, b and a, so a new value type needs its own branch. An int passes through float,
// which holds every integer exactly only up to 16,777,216.
template <class T>
TweenValue EndValue(const T& v) {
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
    } else {
        out.v[0] = v.r;
        out.v[1] = v.g;
        out.v[2] = v.b;
        out.v[3] = v.a;
    }
    return out;
}

template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, const Object* target) {
    auto& m = TweenManager::Instance();
    TweenId id = m.CreateTweener(TweenAccessor<T>{std::move(getter), std::move(setter)}, EndValue(end), duration);
    // Without a target the tween can't be found by Kill(target) or Complete(target), nor dropped
    // when an object dies.
    if (target) m.SetTarget(id, target);
    return Tween(id);
}

// One axis of a vector tween: the other axis keeps whatever it holds when each value is applied.
Tween AxisOfVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter, int axis, float end,
                    float duration, const Object* target) {
    // The lambdas below are never empty, even around an empty function, so a missing accessor is
    // passed on as null for the manager to see.
    if (!getter || !setter) return Make<float>(nullptr, nullptr, end, duration, target);
    auto get = [getter, axis] {
        Vector2 v = getter();
        return axis == 0 ? v.x : v.y;
    };
    // Reads the whole vector afresh for each write: with (2, 7) current and axis 0, a value of 5
    // writes (5, 7). An X and a Y tween can therefore run on the same vector together.
    auto set = [getter, setter, axis](float value) {
        Vector2 v = getter();
        (axis == 0 ? v.x : v.y) = value;
        setter(v);
    };
    return Make<float>(std::move(get), std::move(set), end, duration, target);
}

}  // namespace

template <TweenableValue T>
Tween Tweens::To(Getter<T> getter, Setter<T> setter, T end, float duration) {
    return Make<T>(std::move(getter), std::move(setter), end, duration, nullptr);
}

// The template's body is visible only in this source file, so other sources can link just these
// instantiations. A type added to TweenableValue needs a line here too.
template Tween Tweens::To<float>(Getter<float>, Setter<float>, float, float);
template Tween Tweens::To<int>(Getter<int>, Setter<int>, int, float);
template Tween Tweens::To<Vector2>(Getter<Vector2>, Setter<Vector2>, Vector2, float);
template Tween Tweens::To<Vector3>(Getter<Vector3>, Setter<Vector3>, Vector3, float);
template Tween Tweens::To<Color>(Getter<Color>, Setter<Color>, Color, float);

Tween Tweens::LocalMove(Transform* t, Vector3 end, float duration) {
    // A null transform yields an empty handle, whose operations the manager ignores. The lambdas
    // hold the raw pointer, so passing `t` as the target matters: it gets the tween dropped once
    // the transform is destroyed.
    if (!t) return {};
    return Make<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, end,
                         duration, t);
}

Tween Tweens::LocalMoveX(Transform* t, float end, float duration) {
    if (!t) return {};
    return Make<float>(
        [t] { return t->localPosition().x; },
        [t](float x) {
            // Fetches the position again at each step, so changes made to y and z while the tween
            // runs survive.
            Vector3 p = t->localPosition();
            p.x = x;
            t->set_localPosition(p);
        },
        end, duration, t);
}

Tween Tweens::LocalMoveY(Transform* t, float end, float duration) {
    if (!t) return {};
    return Make<float>(
        [t] { return t->localPosition().y; },
        [t](float y) {
            Vector3 p = t->localPosition();
            p.y = y;
            t->set_localPosition(p);
        },
        end, duration, t);
}

Tween Tweens::Scale(Transform* t, Vector3 end, float duration) {
    if (!t) return {};
    return Make<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, end, duration, t);
}

Tween Tweens::Scale(Transform* t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

// Bypasses Make because a punch has no end value: `punch` is the size of the swing around the
// value the getter gives.
Tween Tweens::Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato,
                    float elasticity, const Object* target) {
    auto& m = TweenManager::Instance();
    TweenId id = m.CreatePunch(TweenAccessor<Vector3>{std::move(getter), std::move(setter)}, punch, duration, vibrato,
                               elasticity);
    if (target) m.SetTarget(id, target);
    return Tween(id);
}

Tween Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    return Punch([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, punch, duration, vibrato,
                 elasticity, t);
}

Tween Tweens::AnchorPos(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration,
                        const Object* target) {
    return Make<Vector2>(std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::AnchorPosX(Getter<Vector2> getter, Setter<Vector2> setter, float end, float duration,
                         const Object* target) {
    return AxisOfVector2(std::move(getter), std::move(setter), 0, end, duration, target);
}

Tween Tweens::AnchorPosY(Getter<Vector2> getter, Setter<Vector2> setter, float end, float duration,
                         const Object* target) {
    return AxisOfVector2(std::move(getter), std::move(setter), 1, end, duration, target);
}

Tween Tweens::Fade(Getter<float> getter, Setter<float> setter, float end, float duration, const Object* target) {
    return Make<float>(std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::ColorTo(Getter<Color> getter, Setter<Color> setter, Color end, float duration, const Object* target) {
    return Make<Color>(std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::Counter(int from, int to, float duration, std::function<void(int)> setValue, const Object* target) {
    // The getter answers the constant `from`, so the count starts there whatever is currently
    // shown.
    return Make<int>([from] { return from; }, std::move(setValue), to, duration, target);
}

Tween Tweens::TextCounter(int from, int to, float duration, std::function<void(const std::string&)> setText,
                          std::function<std::string(int)> format, const Object* target) {
    // Wrapping an empty setText would hide it from the manager and throw std::bad_function_call at
    // the first value.
    if (!setText) return Counter(from, to, duration, nullptr, target);  // logs the missing setter
    return Counter(
        from, to, duration,
        [setText = std::move(setText), format = std::move(format)](int v) {
            // An empty `format` falls back to plain decimal, so 1200 becomes "1200" with no
            // separators.
            setText(format ? format(v) : std::to_string(v));
        },
        target);
}

Sequence Tweens::NewSequence() { return Sequence(TweenManager::Instance().CreateSequence()); }

// Without a runtime there is no manager and nothing to kill, so the answer is 0; the other lookups
// below do the same.
int Tweens::Kill(const Object* target, bool complete) {
    auto* m = TweenManager::Current();
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::Kill(std::string_view id, bool complete) {
    auto* m = TweenManager::Current();
    return m ? m->Kill(id, complete) : 0;
}

int Tweens::Complete(const Object* target) {
    auto* m = TweenManager::Current();
    return m ? m->Complete(target) : 0;
}

void Tweens::SetCapacity(int tweens, int sequences) { TweenManager::Instance().SetCapacity(tweens, sequences); }

}  // namespace engine
