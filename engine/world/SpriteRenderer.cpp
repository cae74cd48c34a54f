#include "engine/world/SpriteRenderer.h"

#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/world/WorldRenderer.h"

namespace engine {

SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : ClonableComponent<SpriteRenderer>(o),
      sprite(o.sprite),
      glyph(o.glyph),
      shape(o.shape),
      cornerRadius(o.cornerRadius),
      size(o.size),
      pivot(o.pivot),
      color(o.color),
      sortingOrder(o.sortingOrder) {}

Rect SpriteRenderer::LocalRect() const { return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}; }

void SpriteRenderer::OnEnable() {
    _order = WorldRenderer::Instance().Add(this);
    // The frame's draw list is built by the UI's pass, which draws the world too.
    CanvasUpdateRegistry::Instance();
}

void SpriteRenderer::OnDisable() {
    if (auto* renderer = WorldRenderer::Find()) renderer->Remove(this);
}

}  // namespace engine
