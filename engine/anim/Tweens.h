#pragma once
// Makers of tweens and sequences in the current runtime, and the calls that find tweens by target
// or id. Every tween starts playing at once (on the next tween pass) and kills itself when done.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class Transform;

template <class T>
concept TweenableValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                         std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

class Tweens {
public:
    template <class T>
    using Getter = std::type_identity_t<std::function<T()>>;
    template <class T>
    using Setter = std::type_identity_t<std::function<void(T)>>;

    // From what `getter` answers when the tween starts, to `end`, through `setter`.
    template <TweenableValue T>
    static Tween To(Getter<T> getter, Setter<T> setter, T end, float duration);

    // A transform's local position and scale; the transform is the target.
    static Tween LocalMove(Transform* transform, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* transform, float end, float duration);
    static Tween LocalMoveY(Transform* transform, float end, float duration);
    static Tween Scale(Transform* transform, Vector3 end, float duration);
    static Tween Scale(Transform* transform, float end, float duration);
    // A damped swing of the scale around its current value, `vibrato` swings, the backward ones
    // scaled by `elasticity` (0..1); it ends where it started.
    static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration,
                       int vibrato = 10, float elasticity = 1, const Object* target = nullptr);

    // A UI rectangle's anchored position through its accessors (the rectangle is the target).
    static Tween AnchorPos(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration,
                           const Object* target = nullptr);
    static Tween AnchorPosX(Getter<Vector2> getter, Setter<Vector2> setter, float end, float duration,
                            const Object* target = nullptr);
    static Tween AnchorPosY(Getter<Vector2> getter, Setter<Vector2> setter, float end, float duration,
                            const Object* target = nullptr);
    // Alpha of anything with an alpha getter and setter.
    static Tween Fade(Getter<float> getter, Setter<float> setter, float end, float duration,
                      const Object* target = nullptr);
    static Tween ColorTo(Getter<Color> getter, Setter<Color> setter, Color end, float duration,
                         const Object* target = nullptr);
    // An integer counted from `from` to `to`; `setValue` gets every value shown.
    static Tween Counter(int from, int to, float duration, std::function<void(int)> setValue,
                         const Object* target = nullptr);
    // A counter written as text: `format` turns the number into text (plain decimal when empty).
    static Tween TextCounter(int from, int to, float duration, std::function<void(const std::string&)> setText,
                             std::function<std::string(int)> format = nullptr, const Object* target = nullptr);

    static Sequence NewSequence();

    // Root tweens and sequences of a target or id; answers how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Complete(const Object* target);

    // Pre-makes the pools (the game asks for 1,200 tweens and 500 sequences at start-up).
    static void SetCapacity(int tweens, int sequences);
};

}  // namespace engine
