#pragma once
// Hands a particle system's stop on to code.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ParticleSystemEventReceiver : public engine::Component {
public:
    engine::Event<> onStoppedEvent;

    virtual void OnWake();
    virtual void OnParticleSystemStopped() { onStoppedEvent.Invoke(); }
    // Replaces every listener.
    virtual void OnStoppedEvent(std::function<void()> handler);

    void Awake() override { OnWake(); }
};

}  // namespace game
