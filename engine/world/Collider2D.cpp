/*
 * Maps a world point into the object's local space for the shape's own test, and registers the
 * collider with Physics2D while enabled.
 */
#include "engine/world/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/world/Physics2D.h"

namespace engine {

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    const GameObject* go = gameObject();
    if (!go) return false;
    Affine2D toLocal;
    // A placement without an inverse, such as zero scale, contains no point.
    if (!CanvasUpdateRegistry::WorldAffine(go).TryInverse(toLocal)) return false;
    return ContainsLocal(toLocal.Apply(worldPoint));
}

void Collider2D::OnEnable() { _order = Physics2D::Instance().Add(this); }

void Collider2D::OnDisable() {
    if (auto* physics = Physics2D::Find()) physics->Remove(this);
}

}  // namespace engine
