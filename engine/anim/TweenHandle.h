#pragma once
// What Tween and Sequence handles share: options that chain, callbacks, control and queries.
// A handle is a small value naming one pooled tween; once the tween is killed (or its runtime is
// gone) every call on the handle is ignored and the queries answer false, so an empty or stale
// handle is always safe to use.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/TweenManager.h"

namespace engine {

template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : _id(id) {}

    const TweenId& id() const { return _id; }
    // True when the handle never named a tween.
    bool IsNull() const { return _id.generation == 0; }

    Self& SetDelay(float seconds) { return Do([&](TweenManager& m) { m.SetDelay(_id, seconds); }); }
    Self& SetEase(Ease ease) { return SetEase(ease, Easing::kDefaultOvershoot, 0); }
    // `overshootOrAmplitude`: Back overshoot / Elastic amplitude; `period`: Elastic period.
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0) {
        return Do([&](TweenManager& m) { m.SetEase(_id, ease, overshootOrAmplitude, period); });
    }
    Self& SetEase(const AnimationCurve& curve) {
        return Do([&](TweenManager& m) { m.SetEase(_id, std::make_shared<const AnimationCurve>(curve)); });
    }
    // `loops` -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](TweenManager& m) { m.SetLoops(_id, loops, type); });
    }
    // The tween dies with `target` (without callbacks) and is found by Tweens::Kill(target).
    Self& SetTarget(const Object* target) { return Do([&](TweenManager& m) { m.SetTarget(_id, target); }); }
    Self& SetId(std::string id) { return Do([&](TweenManager& m) { m.SetId(_id, std::move(id)); }); }
    // Off: the tween stays alive when complete, so it can be restarted.
    Self& SetAutoKill(bool autoKill) { return Do([&](TweenManager& m) { m.SetAutoKill(_id, autoKill); }); }
    Self& SetTimeScale(float scale) { return Do([&](TweenManager& m) { m.SetTimeScale(_id, scale); }); }
    // On: runs on real frame time, ignoring the runtime's time scale.
    Self& SetUnscaledTime(bool unscaled = true) { return Do([&](TweenManager& m) { m.SetUnscaledTime(_id, unscaled); }); }

    Self& OnStart(std::function<void()> fn) { return On(TweenCallback::Start, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return On(TweenCallback::Update, std::move(fn)); }
    Self& OnStepComplete(std::function<void()> fn) { return On(TweenCallback::StepComplete, std::move(fn)); }
    Self& OnComplete(std::function<void()> fn) { return On(TweenCallback::Complete, std::move(fn)); }
    Self& OnKill(std::function<void()> fn) { return On(TweenCallback::Kill, std::move(fn)); }

    // Kill, completing first when asked (an endless tween cannot complete).
    bool Kill(bool complete = false) const { return Call([&](TweenManager& m) { return m.Kill(_id, complete); }); }
    // Jumps to the end, running the callbacks due on the way.
    bool Complete() const { return Call([&](TweenManager& m) { return m.Complete(_id); }); }
    bool Pause() const { return Call([&](TweenManager& m) { return m.Pause(_id); }); }
    bool Play() const { return Call([&](TweenManager& m) { return m.Play(_id); }); }
    bool Restart(bool includeDelay = true) const {
        return Call([&](TweenManager& m) { return m.Restart(_id, includeDelay); });
    }

    // Starts over and jumps `seconds` in (delay included), running what is due on the way; then
    // plays or stays paused.
    bool Goto(float seconds, bool andPlay = false) const {
        return Call([&](TweenManager& m) { return m.Goto(_id, seconds, andPlay); });
    }

    bool IsActive() const { return Call([&](TweenManager& m) { return m.IsActive(_id); }); }
    bool IsPlaying() const { return Call([&](TweenManager& m) { return m.IsPlaying(_id); }); }
    bool IsComplete() const { return Call([&](TweenManager& m) { return m.IsComplete(_id); }); }
    // One loop, or all loops (infinite when endless); the delay is not counted.
    float Duration(bool includeLoops = true) const {
        auto* m = TweenManager::Current();
        return m ? m->Duration(_id, includeLoops) : 0.f;
    }

    bool operator==(const TweenHandle& o) const { return _id == o._id; }

protected:
    template <class F>
    Self& Do(F&& f) {
        if (auto* m = TweenManager::Current()) f(*m);
        return static_cast<Self&>(*this);
    }
    template <class F>
    bool Call(F&& f) const {
        auto* m = TweenManager::Current();
        return m && f(*m);
    }
    Self& On(TweenCallback which, std::function<void()> fn) {
        return Do([&](TweenManager& m) { m.SetCallback(_id, which, std::move(fn)); });
    }

    TweenId _id;
};

}  // namespace engine
