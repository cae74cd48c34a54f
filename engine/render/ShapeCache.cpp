/*
 * Rasterises shape styles into premultiplied bitmaps and keeps the results in an image cache under
 * text keys. Draw measures each pixel's signed distance to the shape's edge, turns it into
 * coverage and layers lip, outline and fill. Get keys a picture by size and style, while Slice
 * keys it by style alone because the style fixes the size. Both build the key in a per-thread
 * buffer, try Find first and call Draw through GetOrMake on a miss.
 */
#include "engine/render/ShapeCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

// Signed distance from (px, py) to a rounded box centred at (cx, cy) with half sizes (hx, hy).
float RoundedBoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
    // qx and qy measure how far the point lies past the core box, which is the box shrunk by r.
    // With hx = 10 and r = 4, a point 10 to the right of the centre gives qx = 4, and the result
    // is 4 - 4 = 0, exactly on the edge.
    const float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// A ramp one pixel wide: d = -0.5 is fully covered, 0 is half covered and 0.5 is empty.
float Coverage(float d) { return Mathf::Clamp01(0.5f - d); }

struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// Coverage scales the alpha, and the colours are multiplied by that scaled alpha, so no channel
// exceeds it.
Premul Pm(const Color& c, float cov) {
    const float a = Mathf::Clamp01(c.a) * cov;
    return {Mathf::Clamp01(c.r) * a, Mathf::Clamp01(c.g) * a, Mathf::Clamp01(c.b) * a, a};
}

Premul Over(Premul dst, Premul src) {
    const float k = 1 - src.a;
    return {src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k, src.a + dst.a * k};
}

// Rounding is followed by a cap at alpha, because blending packed premultiplied pixels by plain
// addition relies on no colour channel being above alpha.
uint32_t ToPixel(Premul p) {
    auto b = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    const uint32_t a = b(p.a);
    return Bitmap::Pack(std::min(b(p.r), a), std::min(b(p.g), a), std::min(b(p.b), a), a);
}

// An unset colour writes a lone dash, which no set colour can produce, so "default" and an
// explicit colour get different keys.
void AppendColor(std::string& out, const std::optional<Color>& c) {
    if (c) fmt::format_to(std::back_inserter(out), "{:.3f},{:.3f},{:.3f},{:.3f}", c->r, c->g, c->b, c->a);
    else out += '-';
}

// The style's key after what `out` holds: written in place, so a cache hit allocates nothing once
// the buffer has grown.
void AppendKey(std::string& out, const ShapeStyle& s) {
    // Each field that Draw reads must go into the key, or two looks would share one picture. Sizes
    // are told apart to two decimals and colours to three.
    fmt::format_to(std::back_inserter(out), "{}|{:.2f}|", static_cast<int>(s.kind), s.radius);
    AppendColor(out, s.fill);
    out += '|';
    AppendColor(out, s.fillBottom);
    out += '|';
    AppendColor(out, s.outline);
    fmt::format_to(std::back_inserter(out), "|{:.2f}|{:.2f}|{:.2f}|", s.outlineWidth, s.ringWidth, s.lip);
    AppendColor(out, s.lipColor);
}

}  // namespace

std::string ShapeStyle::Key() const {
    std::string key;
    AppendKey(key, *this);
    return key;
}

std::shared_ptr<Bitmap> ShapeCache::Draw(const ShapeStyle& style, int width, int height) {
    // The bitmap is at least 1 x 1 even for a zero or negative size, so callers get a picture
    // object in every case.
    auto image = std::make_shared<Bitmap>(std::max(1, width), std::max(1, height));
    if (style.kind == ShapeKind::None || width <= 0 || height <= 0) return image;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The lip takes its room from the bottom of the picture. At height 100 with lip 10 the body is
    // 90 high and centred at 45, and its lip copy is centred at 55 and ends at 100.
    const float lip = std::clamp(style.lip, 0.f, h / 2);
    const float bodyH = h - lip;
    const float hx = w / 2, hy = bodyH / 2;
    float r = 0;
    // The radius stays within half the shorter side, otherwise the core box would get a negative
    // size. A circle in a 200 x 100 body gets r = 50 and comes out as a pill.
    switch (style.kind) {
        case ShapeKind::Rounded: r = std::clamp(style.radius, 0.f, std::min(hx, hy)); break;
        case ShapeKind::Circle:
        case ShapeKind::Ring: r = std::min(hx, hy); break;
        default: break;
    }
    const float ring = style.ringWidth > 0 ? style.ringWidth : std::min(w, bodyH) / 10;
    const Color lipColor = style.lipColor ? *style.lipColor
                                          : Color(style.fill.r * 0.62f, style.fill.g * 0.62f, style.fill.b * 0.62f,
                                                  style.fill.a);
    const float ow = std::max(0.f, style.outlineWidth);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = image->row(y);
        const float py = static_cast<float>(y) + 0.5f;
        // The gradient runs from 0 on the first row to 1 on the last body row, and lip rows clamp
        // to 1. A body one pixel high or less takes the top colour, which avoids a division by
        // zero.
        const float t = bodyH > 1 ? Mathf::Clamp01((py - 0.5f) / (bodyH - 1)) : 0.f;
        const Color fill = style.fillBottom ? Color::Lerp(style.fill, *style.fillBottom, t) : style.fill;
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            float d = RoundedBoxDistance(px, py, hx, hy, hx, hy, r);
            // Folds the solid shape into a band reaching inward from the edge. With ring = 10, d =
            // 0 and d = -10 both become 0, d = -5 becomes -5, and d = -20 becomes 10, which is the
            // hole.
            if (style.kind == ShapeKind::Ring) d = std::fabs(d + ring / 2) - ring / 2;
            Premul p;
            if (lip > 0) {
                float dl = RoundedBoxDistance(px, py, hx, hy + lip, hx, hy, r);
                if (style.kind == ShapeKind::Ring) dl = std::fabs(dl + ring / 2) - ring / 2;
                p = Pm(lipColor, Coverage(dl));
            }
            if (ow > 0 && style.outline.a > 0) {
                // The outline is a band and the fill lies inside it: two areas side by side, so a
                // see-through fill does not show an outline-coloured disc beneath.
                const float inner = Coverage(d + ow);
                // The band gets what the inner shape leaves of the full coverage, so the two sum
                // to Coverage(d) and can simply be added. With ow = 4 and d = -4, inner is 0.5 and
                // the band gets the other 0.5.
                const Premul band = Pm(style.outline, std::max(0.f, Coverage(d) - inner));
                const Premul body = Pm(fill, inner);
                p = Over(p, {band.r + body.r, band.g + body.g, band.b + body.b, band.a + body.a});
            } else {
                p = Over(p, Pm(fill, Coverage(d)));
            }
            row[x] = ToPixel(p);
        }
    }
    return image;
}

std::shared_ptr<const Bitmap> ShapeCache::Get(const ShapeStyle& style, int width, int height) {
    thread_local std::string buffer;
    buffer.clear();
    fmt::format_to(std::back_inserter(buffer), "{}x{}|", width, height);
    AppendKey(buffer, style);
    if (auto found = _images.Find(buffer)) return found;
    // A miss works from its own copy of the key, since the buffer is overwritten by the next Get
    // on this thread.
    const std::string key = buffer;
    return _images.GetOrMake(key, [&]() -> std::shared_ptr<const Bitmap> { return Draw(style, width, height); });
}

// The borders must hold the whole corner, the outline and one more pixel for the soft edge. Radius
// 22 with outline 4 gives 23 on each side, and a lip of 6 makes the bottom 29.
SliceBorders ShapeCache::BordersOf(const ShapeStyle& style) {
    const float r = style.kind == ShapeKind::Rounded ? std::max(0.f, style.radius) : 0.f;
    const int side = static_cast<int>(std::ceil(std::max(r, style.outlineWidth))) + 1;
    return {side, side, side, side + static_cast<int>(std::ceil(std::max(0.f, style.lip)))};
}

std::shared_ptr<const Bitmap> ShapeCache::Slice(const ShapeStyle& style, SliceBorders& borders) {
    borders = BordersOf(style);
    // One stretchable pixel between the borders.
    const int w = borders.left + borders.right + 1;
    const int h = borders.top + borders.bottom + 1;
    // The "S|" prefix keeps these keys apart from those of Get, which begin with a width. The
    // borders are already set here, so a cache hit returns them too.
    thread_local std::string buffer;
    buffer = "S|";
    AppendKey(buffer, style);
    if (auto found = _images.Find(buffer)) return found;
    const std::string key = buffer;
    return _images.GetOrMake(key, [&]() -> std::shared_ptr<const Bitmap> { return Draw(style, w, h); });
}

}  // namespace engine
