/*
 * Steps tweens, animators and emitters from a hook in the runtime's frame, and keeps lists of raw
 * pointers it does not own. Removing a member first sets its slot to null. The list is compacted
 * at once outside a pass, or at the end of Advance during one, so the loop's indexes stay good
 * while members come and go.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    // Without a current runtime no hook is made, and time moves only when Advance is called
    // directly.
    if (!Runtime::HasCurrent()) return;
    _runtime = &Runtime::Current();
    _hook = _runtime->AddPhaseHook(FramePhase::Animation, [this] {
        const TimeState& t = _runtime->TimeData();
        Advance(t.deltaTime, t.unscaledDeltaTime);
    });
}

AnimationSystem::~AnimationSystem() {
    // The hook's lambda holds this, so it must be removed before the object is gone.
    if (_runtime && _hook) _runtime->RemovePhaseHook(_hook);
}

AnimationSystem& AnimationSystem::Instance() { return Runtime::Current().Service<AnimationSystem>(); }

AnimationSystem* AnimationSystem::Find() {
    if (!Runtime::HasCurrent()) return nullptr;
    return Runtime::Current().Singletons().Find<AnimationSystem>();
}

void AnimationSystem::Add(Animator* animator) {
    if (animator && std::find(_animators.begin(), _animators.end(), animator) == _animators.end())
        _animators.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    auto it = std::find(_animators.begin(), _animators.end(), animator);
    if (it == _animators.end()) return;
    *it = nullptr;
    ++_animatorNulls;
    if (_depth == 0) Compact(_animators, _animatorNulls);
}

void AnimationSystem::Add(ParticleEmitter* emitter) {
    if (emitter && std::find(_emitters.begin(), _emitters.end(), emitter) == _emitters.end())
        _emitters.push_back(emitter);
}

void AnimationSystem::Remove(ParticleEmitter* emitter) {
    auto it = std::find(_emitters.begin(), _emitters.end(), emitter);
    if (it == _emitters.end()) return;
    *it = nullptr;
    ++_emitterNulls;
    if (_depth == 0) Compact(_emitters, _emitterNulls);
}

// Slots nulled during a pass are still in the vector, so they are taken off: 5 slots with 2 nulls
// count as 3.
int AnimationSystem::AnimatorCount() const { return static_cast<int>(_animators.size()) - _animatorNulls; }
int AnimationSystem::EmitterCount() const { return static_cast<int>(_emitters.size()) - _emitterNulls; }

template <class T>
void AnimationSystem::Compact(std::vector<T*>& list, int& nulls) {
    if (nulls == 0) return;
    std::erase(list, nullptr);
    nulls = 0;
}

void AnimationSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    _tweens.Update(deltaTime, unscaledDeltaTime);
    ++_depth;
    // Members added during the pass start on the next frame.
    for (size_t i = 0, n = _animators.size(); i < n; ++i) {
        // Read by index on each turn, since an earlier member may have nulled this slot or an Add
        // may have moved the vector's storage.
        Animator* a = _animators[i];
        if (!a) continue;
        // An exception is logged and ends only this member's step, so the rest still move and
        // _depth is still lowered after the loops.
        try {
            a->Advance(deltaTime);
        } catch (const std::exception& e) {
            Log::Exception(e, "Animator -> Update");
        } catch (...) {
            Log::Exception("unknown exception", "Animator -> Update");
        }
    }
    for (size_t i = 0, n = _emitters.size(); i < n; ++i) {
        ParticleEmitter* p = _emitters[i];
        if (!p) continue;
        try {
            p->Advance(deltaTime);
        } catch (const std::exception& e) {
            Log::Exception(e, "ParticleEmitter -> Update");
        } catch (...) {
            Log::Exception("unknown exception", "ParticleEmitter -> Update");
        }
    }
    --_depth;
    Compact(_animators, _animatorNulls);
    Compact(_emitters, _emitterNulls);
}

}  // namespace engine
