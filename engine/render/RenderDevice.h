#pragma once
// What a drawing back-end does: the shared drawing code (Renderer) turns a DrawList into these calls.
// Coordinates are screen pixels, origin top-left, y down.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
    constexpr bool operator==(const PixelRect&) const = default;
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
        const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // The box around both; an empty one counts for nothing.
    static PixelRect Union(const PixelRect& a, const PixelRect& b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
    }
    // The pixels the box of `r` turned by `degrees` clockwise about `pivot` reaches into.
    static PixelRect Turned(const Rect& r, float degrees, Vector2 pivot) {
        const float rad = degrees * Mathf::PI / 180.f;
        const float c = std::cos(rad), s = std::sin(rad);
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
        for (const Vector2& p : corners) {
            const Vector2 q = p - pivot;
            const float x = pivot.x + q.x * c - q.y * s, y = pivot.y + q.x * s + q.y * c;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
        return {x0, y0, static_cast<int>(std::ceil(maxX)) - x0, static_cast<int>(std::ceil(maxY)) - y0};
    }
    // Edges rounded to whole pixels, so neighbouring rects meet without gaps or overlaps.
    static PixelRect Snap(const Rect& r) {
        const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
        const int x1 = static_cast<int>(std::lround(r.x + r.width)), y1 = static_cast<int>(std::lround(r.y + r.height));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    Rect ToRect() const {
        return Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    }
};

class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;
    // Starts a frame of `width` x `height` pixels filled with `clear`.
    virtual void Begin(int width, int height, const Color& clear) = 0;
    // Starts a frame that keeps the last frame's pixels and redraws only `area`: the area is set to
    // `clear` (not blended) and everything after is cut to it. Called again before End, it goes on
    // to another area. False when the device holds no last frame of this size (the caller then
    // draws a whole frame); a device that keeps nothing never does this.
    virtual bool BeginArea(int width, int height, const PixelRect& area, const Color& clear) {
        (void)width, (void)height, (void)area, (void)clear;
        return false;
    }
    // Everything after is cut to `clip` (already intersected by the caller, with the area too); null:
    // the whole frame.
    virtual void SetClip(const PixelRect* clip) = 0;
    virtual void FillRect(const PixelRect& rect, const Color& color) = 0;
    // Draws `src` of `image` into `dst` (stretched when sizes differ), multiplied by `tint`, turned by
    // `rotation` degrees clockwise about `pivot` (screen pixels).
    virtual void DrawImage(const std::shared_ptr<const Bitmap>& image, const PixelRect& src, const Rect& dst,
                           const Color& tint, float rotation, Vector2 pivot) = 0;
    virtual void End() = 0;
};

}  // namespace engine
