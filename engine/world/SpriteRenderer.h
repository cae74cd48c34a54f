#pragma once
// A picture placed in the world rather than on a canvas: a catalogue sprite, a plain shape or a
// glyph (an emoji or a short text), `size` world units large around its pivot, tinted by `color`.
// Every enabled camera whose culling mask holds the object's layer draws it, below that camera's
// canvases; within a camera lower sorting orders draw first, then farther objects (greater z),
// then the order the renderers were enabled in.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

namespace engine {

enum class SpriteShape { None = 0, Rect = 1, Rounded = 2, Circle = 3 };

class SpriteRenderer : public ClonableComponent<SpriteRenderer> {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& o);

    // What is drawn, first match wins: a catalogue sprite, else a glyph, else the shape.
    std::string sprite;
    std::string glyph;
    SpriteShape shape = SpriteShape::Rect;
    // Rounded shapes: the corner radius in world units.
    float cornerRadius = 0.1f;
    Vector2 size{1, 1};
    // (0,0) the lower-left corner at the object's position, (0.5,0.5) the centre.
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white();
    int sortingOrder = 0;

    // The drawn rectangle in the object's local space (y up).
    Rect LocalRect() const;
    // Multiplies the colour's alpha; what fades animate.
    void SetAlpha(float alpha) { color.a = alpha; }

    void OnEnable() override;
    void OnDisable() override;

    // Enable order, the last tie-break of the draw order.
    uint64_t enableOrder() const { return _order; }

private:
    uint64_t _order = 0;
};

}  // namespace engine

ENGINE_ENUM(engine::SpriteShape, None, Rect, Rounded, Circle)
