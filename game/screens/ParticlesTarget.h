#pragma once
// A particle burst whose particles, once past 30 % of their life, are pulled ever harder toward a
// target point (the counter they fly to). Simulates in world space.
#include <tuple>
#include <vector>

#include "engine/anim/Particle.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class ParticlesTarget : public engine::ClonableComponent<ParticlesTarget> {
public:
    static constexpr int BufferSize = 200;

    ParticlesTarget() : array(BufferSize) {}

    engine::Vector3 targetPosition;
    engine::Ref<engine::ParticleEmitter> particleSystem;
    int minParticles = 0;
    int maxParticles = 50;
    int testValue = 2;
    std::vector<engine::Particle> array;

    // `count` particles (clamped into [minParticles, maxParticles]), one per burst cycle.
    void PlayFx(int count);
    void PlayFx() { PlayFx(testValue); }
    void SetTarget(engine::Vector3 position) { targetPosition = position; }
    // The system's duration plus its start delay; 0 without a system.
    float FxSumDurationDelay() const;

    void LateUpdate() override { OnFrame(); }
    void OnFrame();

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() { return std::tuple{&ParticlesTarget::particleSystem}; }
};

}  // namespace game
