#pragma once
// A disc of `radius` world units (local, before the object's scale) centred on the offset.
#include "engine/world/Collider2D.h"

namespace engine {

class CircleCollider2D : public ClonableComponent<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

}  // namespace engine
