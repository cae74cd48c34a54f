/*
 * Draws each live particle as a square centred on its position, tinted by the graphic's colour.
 */
#include "engine/ui/UIParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/DrawBuilder.h"

namespace engine {

void UIParticles::OnPopulateDraw(DrawBuilder& builder, const Rect& /*rect*/) {
    auto* emitter = gameObject()->GetComponent<ParticleEmitter>();
    if (!emitter || emitter->particles().empty()) return;
    Transform* t = transform();
    const bool world = emitter->simulationSpace == ParticleSimulationSpace::World;
    // Brings world sizes into local space: size 1 under a scale of 0.01 becomes 100. The floor
    // prevents division by zero.
    const float worldToLocal = world ? 1.f / std::max(1e-6f, std::fabs(t->lossyScale().x)) : 1.f;
    const Color tint = drawColor();
    for (const Particle& p : emitter->particles()) {
        const Vector3 at = world ? t->InverseTransformPoint(p.position) : p.position;
        const float size = std::fabs(p.startSize) * worldToLocal;
        const Rect local{at.x - size / 2, at.y - size / 2, size, size};
        Color c{p.startColor.r * tint.r, p.startColor.g * tint.g, p.startColor.b * tint.b, p.startColor.a * tint.a};
        const float life = p.startLifetime > 0 ? p.remainingLifetime / p.startLifetime : 0.f;
        // Alpha stays full until a third of the life remains; with a sixth left it is halved.
        c.a *= std::clamp(life * 3.f, 0.f, 1.f);
        if (emitter->sprite.empty()) {
            DrawCommand& cmd = builder.EmitRect(local, c);
            // A radius of half the width turns the square into a disc.
            cmd.radius = cmd.rect.width / 2;
        } else {
            // Added rather than assigned, to keep any rotation the builder has set.
            builder.EmitSprite(local, emitter->sprite, c).rotation += p.rotation;
        }
    }
}

}  // namespace engine
