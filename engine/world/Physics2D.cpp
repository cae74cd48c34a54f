/*
 * Keeps the registered colliders in a flat list and answers point queries by scanning it. Each hit
 * is inserted straight into the caller's buffer at its rank, so no separate sort follows. Add
 * hands out the numbers that Before uses to break ties in z.
 */
#include "engine/world/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/world/Collider2D.h"

namespace engine {
namespace {

// Nearer the viewer first, then the later-enabled one.
bool Before(const Collider2D* a, const Collider2D* b) {
    const float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != zb) return za < zb;
    return a->enableOrder() > b->enableOrder();
}

}  // namespace

Physics2D& Physics2D::Instance() { return Runtime::Current().Service<Physics2D>(); }

Physics2D* Physics2D::Find() { return Runtime::HasCurrent() ? Runtime::Current().Singletons().Find<Physics2D>() : nullptr; }

uint64_t Physics2D::Add(Collider2D* collider) {
    if (std::find(_colliders.begin(), _colliders.end(), collider) == _colliders.end()) _colliders.push_back(collider);
    // Re-adding keeps the single list entry but still draws a new, later number.
    return _nextOrder++;
}

void Physics2D::Remove(Collider2D* collider) { std::erase(_colliders, collider); }

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    Physics2D* physics = Find();
    if (!physics || results.empty()) return 0;
    int count = 0;
    const int capacity = static_cast<int>(results.size());
    for (Collider2D* c : physics->_colliders) {
        const GameObject* go = c->gameObject();
        if (!go || !go->activeInHierarchy() || (layerMask & (1 << go->layer())) == 0 || !c->OverlapPoint(point))
            continue;
        // Kept sorted by hit order within the buffer; a full buffer drops whatever comes last.
        int at = count;
        while (at > 0 && Before(c, results[static_cast<size_t>(at - 1)])) --at;
        // Ranked behind a full buffer's last entry.
        if (at >= capacity) continue;
        // Shifts from the back. With capacity 2 holding A, B and a C that ranks first, A
        // overwrites B, C takes slot 0 and count stays 2.
        for (int k = std::min(count, capacity - 1); k > at; --k) results[static_cast<size_t>(k)] = results[static_cast<size_t>(k - 1)];
        results[static_cast<size_t>(at)] = c;
        if (count < capacity) ++count;
    }
    return count;
}

}  // namespace engine
