/*
 * Subscribes to the stop of the emitter on the same object at wake-up; without an emitter it does
 * nothing.
 */
#include "game/core/ParticleSystemEventReceiver.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"

namespace game {

void ParticleSystemEventReceiver::OnWake() {
    auto* system = GetComponent<engine::ParticleEmitter>();
    if (!system) return;
    // Asks the emitter to report its stop by callback.
    system->stopAction = engine::ParticleStopAction::Callback;
    system->onStopped.Add(this, &ParticleSystemEventReceiver::OnParticleSystemStopped);
}

void ParticleSystemEventReceiver::OnStoppedEvent(std::function<void()> handler) {
    onStoppedEvent.Clear();
    // An empty handler only removes the old ones.
    if (handler) onStoppedEvent.Add(this, std::move(handler));
}

}  // namespace game
