#pragma once
#include "engine/core/Math.h"

namespace engine {

// One live particle of a ParticleEmitter, in the emitter's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;  // dies at 0
    float startSize = 1;          // world units across
    float rotation = 0;           // degrees
    Color startColor = Color::white();
};

}  // namespace engine
