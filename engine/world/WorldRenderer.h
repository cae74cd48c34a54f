#pragma once
// Draws what lies in the world (sprite renderers) through a camera: the camera's pass of the draw
// list, run before the camera's canvases. Renderers register while enabled; a pass takes those
// whose layer the camera's culling mask holds and whose rectangle reaches the screen, sorted by
// sorting order, then distance (farther first), then enable order. The work list is reused, so a
// stable scene allocates nothing per frame.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class DrawBuilder;
class SpriteRenderer;

class WorldRenderer {
public:
    // The current runtime's (made on first use).
    static WorldRenderer& Instance();
    static WorldRenderer* Find();

    // Answers the renderer's enable order.
    uint64_t Add(SpriteRenderer* renderer);
    void Remove(SpriteRenderer* renderer);
    const std::vector<SpriteRenderer*>& Renderers() const { return _renderers; }

    // Whether `camera` has anything of the world to draw (a clear colour or a visible renderer).
    bool HasWork(const Camera& camera) const;
    // The camera's clear (when it clears to a colour) and its renderers, into `builder`.
    void Draw(const Camera& camera, DrawBuilder& builder, Vector2 screenSize);

private:
    std::vector<SpriteRenderer*> _renderers;
    std::vector<SpriteRenderer*> _work;
    uint64_t _nextOrder = 1;
};

}  // namespace engine
