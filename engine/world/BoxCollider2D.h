#pragma once
// A rectangle of `size` world units (local, before the object's scale) centred on the offset.
#include "engine/world/Collider2D.h"

namespace engine {

class BoxCollider2D : public ClonableComponent<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1, 1};

protected:
    bool ContainsLocal(Vector2 local) const override;
};

}  // namespace engine
