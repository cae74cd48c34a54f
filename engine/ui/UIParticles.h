#pragma once
// Draws the live particles of the ParticleEmitter on the same object inside the UI, in the canvas's
// draw order: local-space particles in the object's own space, world-space ones mapped back into
// it. A particle fades out over the last third of its life. Draws beyond its rectangle and takes
// no pointer hits.
#include "engine/ui/Graphic.h"

namespace engine {

class UIParticles : public ClonableComponent<UIParticles, Graphic> {
public:
    UIParticles() { raycastTarget = false; }

    void OnPopulateDraw(DrawBuilder& builder, const Rect& rect) override;
    bool CullWithRect() const override { return false; }
};

}  // namespace engine
