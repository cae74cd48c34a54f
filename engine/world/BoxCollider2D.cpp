/*
 * Tests a local point against the offset box, with the edges counted as inside.
 */
#include "engine/world/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    const Vector2 d = local - offset;
    return std::fabs(d.x) <= size.x / 2 && std::fabs(d.y) <= size.y / 2;
}

}  // namespace engine
