/*
 * Restarts a set of particle emitters and hides their object after a fixed time.
 */
#include "game/screens/EffectParticlesItem.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"

namespace game {

void EffectParticlesItem::Play(std::function<void()> callback) { StartCoroutine(PlayRoutine(std::move(callback))); }

engine::Routine EffectParticlesItem::PlayRoutine(std::function<void()> callback) {
    if (engine::GameObject* go = _sceneObject.get()) go->SetActive(true);
    for (auto& system : _particleSystems)
        if (engine::ParticleEmitter* p = system.get()) {
            // Old particles are removed first, so a replay begins empty.
            p->Clear();
            p->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
            p->Play();
        }
    // The duration is _time alone; the emitters aren't asked whether they have finished, so it
    // must cover the longest one.
    co_await engine::WaitForSeconds(_time);
    if (callback) callback();
    if (engine::GameObject* go = _sceneObject.get()) go->SetActive(false);
}

}  // namespace game
