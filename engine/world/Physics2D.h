#pragma once
// Point queries over the enabled 2D colliders: which shapes on the given layers contain a world
// point, written into a caller's buffer of fixed length (nothing is allocated per query). Hits come
// nearest the viewer first (smaller z), then the later-enabled collider first, so what is drawn on
// top answers first.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int AllLayers = -1;

    // The current runtime's (made on first use).
    static Physics2D& Instance();
    static Physics2D* Find();

    // Fills at most results.size() colliders containing `point` on `layerMask`; answers how many.
    // A point hit by more colliders than the buffer holds keeps the first ones in hit order.
    static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask = AllLayers);

    uint64_t Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    const std::vector<Collider2D*>& Colliders() const { return _colliders; }

private:
    std::vector<Collider2D*> _colliders;
    uint64_t _nextOrder = 1;
};

}  // namespace engine
