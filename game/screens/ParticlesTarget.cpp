/*
 * PlayFx restarts the emitter with a burst sized to the request, and each late update then moves
 * the live particles toward the target by way of `array`. The target is read anew each frame, so
 * SetTarget also redirects particles in flight.
 */
#include "game/screens/ParticlesTarget.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace game {

void ParticlesTarget::PlayFx(int count) {
    engine::ParticleEmitter* system = particleSystem.get();
    if (!system) return;
    // With the default limits a request for 80 gives 50. `minParticles` must not exceed
    // `maxParticles`, as std::clamp requires.
    count = std::clamp(count, minParticles, maxParticles);
    if (system->bursts.empty()) system->bursts.push_back({});
    system->bursts.front().count = 1;
    system->bursts.front().cycleCount = count;
    system->Clear();
    system->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    system->Play();
}

float ParticlesTarget::FxSumDurationDelay() const {
    const engine::ParticleEmitter* system = particleSystem.get();
    return system ? system->duration + system->startDelay : 0.f;
}

void ParticlesTarget::OnFrame() {
    engine::ParticleEmitter* system = particleSystem.get();
    if (!system || system->particleCount() == 0) return;
    const int n = system->GetParticles(std::span<engine::Particle>(array.data(), array.size()));
    for (int i = 0; i < n; ++i) {
        engine::Particle& p = array[static_cast<size_t>(i)];
        // A particle with no lifetime counts as finished, which also avoids dividing by zero.
        const float progress = p.startLifetime > 0 ? 1.f - p.remainingLifetime / p.startLifetime : 1.f;
        if (progress <= 0.3f) continue;
        // The sixth power keeps the pull faint until late: about 0.016 at half life, 0.53 at 0.9
        // and 1 at the end. It is applied to the already moved position, so the pulls add up over
        // frames.
        const float pull = std::clamp(std::pow(progress, 6.f), 0.f, 1.f);
        p.position = p.position + (targetPosition - p.position) * pull;
    }
    system->SetParticles(std::span<const engine::Particle>(array.data(), static_cast<size_t>(n)));
}

}  // namespace game
