/*
 * Tests a local point against a disc by squared distance, rim included.
 */
#include "engine/world/CircleCollider2D.h"

namespace engine {

bool CircleCollider2D::ContainsLocal(Vector2 local) const {
    const Vector2 d = local - offset;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

}  // namespace engine
