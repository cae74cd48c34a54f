#pragma once
// The runtime service that moves everything animated once a frame, in the Animation phase (after
// LateUpdate): first the tweens, then the animators, then the particle emitters, all on the frame
// clock, so tests step them with frames.
#include <vector>

#include "engine/anim/TweenManager.h"

namespace engine {

class Animator;
class ParticleEmitter;
class Runtime;

class AnimationSystem {
public:
    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The current runtime's system, made (and hooked into the frame) on first use.
    static AnimationSystem& Instance();
    // The current runtime's system if it was made, else null.
    static AnimationSystem* Find();

    TweenManager& Tweens() { return _tweens; }

    // Animators and emitters join while active and enabled.
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(ParticleEmitter* emitter);
    void Remove(ParticleEmitter* emitter);
    int AnimatorCount() const;
    int EmitterCount() const;

    // One frame: scaled and real frame time.
    void Advance(float deltaTime, float unscaledDeltaTime);

private:
    template <class T>
    static void Compact(std::vector<T*>& list, int& nulls);

    Runtime* _runtime = nullptr;
    int _hook = 0;
    TweenManager _tweens;
    std::vector<Animator*> _animators;
    std::vector<ParticleEmitter*> _emitters;
    int _animatorNulls = 0;
    int _emitterNulls = 0;
    int _depth = 0;
};

}  // namespace engine
