#pragma once
// A 2D shape in the world that point queries find (Physics2D): a box or a circle around the
// object's position plus `offset`, under the object's world placement (scale, rotation). Found
// only while enabled and active, on the object's layer.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vector2 offset{};

    // Whether the world point lies inside the shape.
    bool OverlapPoint(Vector2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    uint64_t enableOrder() const { return _order; }

protected:
    // In the object's local space.
    virtual bool ContainsLocal(Vector2 local) const = 0;

private:
    uint64_t _order = 0;
};

}  // namespace engine
