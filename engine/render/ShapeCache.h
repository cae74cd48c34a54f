#pragma once
// Drawn shapes (rectangles, rounded rectangles, circles, rings) with anti-aliased edges, an optional
// vertical gradient, inner outline and a darker lip below, made once into pictures and kept by size
// and style.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/render/ImageCache.h"

namespace engine {

enum class ShapeKind { None = 0, Rect, Rounded, Circle, Ring };

template <>
struct EnumNames<ShapeKind> {
    static constexpr EnumEntry<ShapeKind> entries[] = {{ShapeKind::None, "none"},
                                                       {ShapeKind::Rect, "rect"},
                                                       {ShapeKind::Rounded, "rounded"},
                                                       {ShapeKind::Circle, "circle"},
                                                       {ShapeKind::Ring, "ring"}};
};

// Sizes in pixels.
struct ShapeStyle {
    ShapeKind kind = ShapeKind::Rounded;
    float radius = 0;  // Rounded: corner radius (clamped to half the shorter side)
    Color fill = Color::white();
    std::optional<Color> fillBottom;  // vertical gradient from `fill` at the top to this at the bottom
    Color outline = Color::clear();
    float outlineWidth = 0;  // inside the edge
    float ringWidth = 0;     // Ring: thickness (0: a tenth of the size)
    float lip = 0;           // a darker copy of the shape this far below it (buttons, cells)
    std::optional<Color> lipColor;  // default: the fill darkened

    std::string Key() const;
    // A shape whose middle is flat, so it can be drawn in nine slices at any size.
    bool Sliceable() const { return (kind == ShapeKind::Rect || kind == ShapeKind::Rounded) && !fillBottom; }
};

// How a sliced picture is cut: corners of these sizes stay as drawn, the rest stretches.
struct SliceBorders {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class ShapeCache {
public:
    std::shared_ptr<const Bitmap> Get(const ShapeStyle& style, int width, int height);
    // The smallest picture of a sliceable shape, with its borders.
    std::shared_ptr<const Bitmap> Slice(const ShapeStyle& style, SliceBorders& borders);
    static SliceBorders BordersOf(const ShapeStyle& style);
    static std::shared_ptr<Bitmap> Draw(const ShapeStyle& style, int width, int height);

private:
    ImageCache _images{8u << 20};
};

}  // namespace engine
