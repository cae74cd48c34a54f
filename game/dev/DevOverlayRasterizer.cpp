/*
 * Renders ImGui's triangle lists in software into one bitmap with premultiplied alpha. Draw sizes
 * the bitmap to the joined clip rectangles, then walks the indices in order, offering pairs of
 * triangles to Quad and leaving the rest to Triangle. Both take their coverage from the font atlas
 * and blend over what is already there, so list order is paint order. The target and its origin
 * are members set for the length of one Draw. SetAtlas has to come first for text, since without
 * an atlas shapes are filled at full coverage.
 */
#include "game/dev/DevOverlayRasterizer.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Gives a * b / 255 rounded, without a division, for inputs up to 255: 255 and 255 give 255, 128
// and 128 give 64.
inline uint32_t Mul8(uint32_t a, uint32_t b) { return ((a * b + 128) * 257) >> 16; }

// Premultiplied "over", two channels a multiply.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    const uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const uint32_t ia = 255 - sa;
    // Red and blue sit 16 bits apart, so each product has room: at most 255 * 255 + 128 = 65153,
    // and 65407 after the correction step, still below 65536.
    uint32_t rb = (dst & 0x00ff00ffu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ga = ((dst >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
    // These two channels were moved down 8 bits before the multiply, so masking the high bytes
    // leaves them in their final place.
    ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    // A plain sum cannot carry into the next channel: a premultiplied source channel is at most sa
    // and the scaled destination at most 255 - sa. A source that is not premultiplied would break
    // this.
    return src + rb + ga;
}

// A straight-alpha vertex colour times a coverage, premultiplied.
inline uint32_t Premultiply(uint32_t color, uint32_t coverage) {
    // Coverage scales the alpha first and the colours then follow that alpha: alpha 128 at
    // coverage 128 gives 64, and a red of 255 becomes 64.
    const uint32_t a = Mul8(color >> 24, coverage);
    return engine::Bitmap::Pack(Mul8(engine::Bitmap::R(color), a), Mul8(engine::Bitmap::G(color), a),
                                Mul8(engine::Bitmap::B(color), a), a);
}

}  // namespace

void DevOverlayRasterizer::SetAtlas(const unsigned char* alpha, int width, int height) {
    // The bytes are copied, so the caller's atlas memory may change or go away afterwards.
    _atlas.assign(alpha, alpha + static_cast<size_t>(width) * height);
    _atlasWidth = width;
    _atlasHeight = height;
}

uint32_t DevOverlayRasterizer::Shade(uint32_t color, float u, float v) const {
    if (_atlas.empty()) return Premultiply(color, 255);
    // Takes the nearest texel. The clamp matters at the far edge: u = 1 in an atlas 512 wide would
    // be column 512, one past the last.
    const int x = std::clamp(static_cast<int>(u * _atlasWidth), 0, _atlasWidth - 1);
    const int y = std::clamp(static_cast<int>(v * _atlasHeight), 0, _atlasHeight - 1);
    return Premultiply(color, _atlas[static_cast<size_t>(y) * _atlasWidth + x]);
}

void DevOverlayRasterizer::Blend(int x, int y, uint32_t premultiplied) {
    // Coordinates are screen pixels; the origin is subtracted to reach the picture's own rows and
    // columns. The point must lie inside the picture, which the clip ensures.
    uint32_t& out = _target->row(y - _oy)[x - _ox];
    out = Over(out, premultiplied);
}

// ImGui's rectangles and glyphs are two triangles over an axis-aligned quad with one colour: those
// are filled row by row, which is nearly all of the overlay's area.
bool DevOverlayRasterizer::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Clip& clip) {
    // The corners must run around the rectangle, a and c being opposite. False means nothing was
    // drawn and the caller must use triangles; true means the quad is finished, even if none of it
    // was visible.
    if (a.y != b.y || b.x != c.x || c.y != d.y || d.x != a.x) return false;
    if (a.color != b.color || a.color != c.color || a.color != d.color) return false;
    if (a.u != d.u || b.u != c.u || a.v != b.v || c.v != d.v) return false;
    const float x0 = std::min(a.x, c.x), x1 = std::max(a.x, c.x), y0 = std::min(a.y, c.y), y1 = std::max(a.y, c.y);
    // A pixel belongs to the quad when its centre does, left edge included and right edge not:
    // 10.5 to 12.5 fills columns 10 and 11. Quads that share an edge thus neither overlap nor
    // leave a gap.
    const int px0 = std::max(clip.x0, static_cast<int>(std::ceil(x0 - 0.5f)));
    const int px1 = std::min(clip.x1, static_cast<int>(std::ceil(x1 - 0.5f)));
    const int py0 = std::max(clip.y0, static_cast<int>(std::ceil(y0 - 0.5f)));
    const int py1 = std::min(clip.y1, static_cast<int>(std::ceil(y1 - 0.5f)));
    if (px0 >= px1 || py0 >= py1) return true;
    // Equal texture coordinates at opposite corners mean one texel for the whole quad, so the
    // colour is computed once.
    const bool solid = (a.u == c.u && a.v == c.v) || _atlas.empty();
    if (solid) {
        const uint32_t flat = Shade(a.color, a.u, a.v);
        if ((flat >> 24) == 0) return true;
        for (int y = py0; y < py1; ++y) {
            // Shifted by the origin so that the loop can index with screen columns.
            uint32_t* out = _target->row(y - _oy) - _ox;
            for (int x = px0; x < px1; ++x) out[x] = Over(out[x], flat);
        }
        return true;
    }
    // A glyph: one atlas row per screen row, columns stepped along it.
    const float du = (c.u - a.u) / (c.x - a.x), dv = (c.v - a.v) / (c.y - a.y);
    const uint32_t alpha = a.color >> 24;
    const uint32_t cr = engine::Bitmap::R(a.color), cg = engine::Bitmap::G(a.color), cb = engine::Bitmap::B(a.color);
    for (int y = py0; y < py1; ++y) {
        const float v = a.v + (static_cast<float>(y) + 0.5f - a.y) * dv;
        const int ty = std::clamp(static_cast<int>(v * _atlasHeight), 0, _atlasHeight - 1);
        const unsigned char* texels = _atlas.data() + static_cast<size_t>(ty) * _atlasWidth;
        uint32_t* out = _target->row(y - _oy) - _ox;
        // Kept in texels and sampled at the pixel centre: a glyph at x = 100 whose texels start at
        // 20, one per pixel, begins at 20.5 and reads column 20, then 21.
        float u = (a.u + (static_cast<float>(px0) + 0.5f - a.x) * du) * _atlasWidth;
        const float step = du * _atlasWidth;
        for (int x = px0; x < px1; ++x, u += step) {
            const int tx = std::clamp(static_cast<int>(u), 0, _atlasWidth - 1);
            const uint32_t cover = texels[tx];
            if (!cover) continue;
            const uint32_t pa = Mul8(alpha, cover);
            out[x] = Over(out[x], engine::Bitmap::Pack(Mul8(cr, pa), Mul8(cg, pa), Mul8(cb, pa), pa));
        }
    }
    return true;
}

void DevOverlayRasterizer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Clip& clip) {
    // Twice the signed area. Dividing by it makes the weights positive inside the triangle for
    // either winding; a value near zero has no inside and is dropped.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-6f) return;
    const int px0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int px1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int py0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int py1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const float inv = 1.f / area;
    for (int y = py0; y < py1; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        for (int x = px0; x < px1; ++x) {
            const float sx = static_cast<float>(x) + 0.5f;
            // The three weights add up to 1, and a negative one puts the pixel centre outside.
            const float w0 = ((b.x - sx) * (c.y - sy) - (b.y - sy) * (c.x - sx)) * inv;
            const float w1 = ((c.x - sx) * (a.y - sy) - (c.y - sy) * (a.x - sx)) * inv;
            const float w2 = 1.f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // Interpolates one byte of the packed colour, rounded. Alpha is treated like the rest
            // and is multiplied in later, by Shade.
            auto channel = [&](int shift) {
                const float v = w0 * static_cast<float>((a.color >> shift) & 0xff) +
                                w1 * static_cast<float>((b.color >> shift) & 0xff) +
                                w2 * static_cast<float>((c.color >> shift) & 0xff);
                return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.f, 255.f));
            };
            const uint32_t color = channel(0) | (channel(8) << 8) | (channel(16) << 16) | (channel(24) << 24);
            const uint32_t p = Shade(color, w0 * a.u + w1 * b.u + w2 * c.u, w0 * a.v + w1 * b.v + w2 * c.v);
            if (p >> 24) Blend(x, y, p);
        }
    }
}

std::shared_ptr<engine::Bitmap> DevOverlayRasterizer::Draw(const ImDrawData& data, engine::Vector2 scale,
                                                           int screenWidth, int screenHeight,
                                                           engine::Vector2& origin) {
    // The picture covers what the clip rectangles allow, not the whole screen.
    int x0 = screenWidth, y0 = screenHeight, x1 = 0, y1 = 0;
    // The box starts inside out, so the first clip rectangle sets it, and with nothing visible it
    // stays that way and the result is null. At scale 2 a clip of (10, 20) to (110, 70) gives a
    // picture of 200 x 100 with origin (20, 40).
    for (int n = 0; n < data.CmdListsCount; ++n)
        for (const ImDrawCmd& cmd : data.CmdLists[n]->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            x0 = std::min(x0, std::max(0, static_cast<int>(std::floor(cmd.ClipRect.x * scale.x))));
            y0 = std::min(y0, std::max(0, static_cast<int>(std::floor(cmd.ClipRect.y * scale.y))));
            x1 = std::max(x1, std::min(screenWidth, static_cast<int>(std::ceil(cmd.ClipRect.z * scale.x))));
            y1 = std::max(y1, std::min(screenHeight, static_cast<int>(std::ceil(cmd.ClipRect.w * scale.y))));
        }
    if (x0 >= x1 || y0 >= y1) return nullptr;
    auto picture = std::make_shared<engine::Bitmap>(x1 - x0, y1 - y0);
    _target = picture.get();
    _ox = x0;
    _oy = y0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) continue;
            const Clip clip{std::max(x0, static_cast<int>(std::floor(cmd.ClipRect.x * scale.x))),
                            std::max(y0, static_cast<int>(std::floor(cmd.ClipRect.y * scale.y))),
                            std::min(x1, static_cast<int>(std::ceil(cmd.ClipRect.z * scale.x))),
                            std::min(y1, static_cast<int>(std::ceil(cmd.ClipRect.w * scale.y)))};
            if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
            auto vertex = [&](unsigned idx) {
                // Indices count from the command's own vertex offset. Positions become pixels
                // here, while texture coordinates stay as they are.
                const ImDrawVert& v = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(idx)])];
                return Vertex{v.pos.x * scale.x, v.pos.y * scale.y, v.uv.x, v.uv.y, v.col};
            };
            const unsigned end = cmd.IdxOffset + cmd.ElemCount;
            for (unsigned i = cmd.IdxOffset; i + 2 < end; i += 3) {
                const Vertex a = vertex(i), b = vertex(i + 1), c = vertex(i + 2);
                // Quads come as (0, 1, 2) (0, 2, 3).
                if (i + 5 < end) {
                    const unsigned i0 = static_cast<unsigned>(list.IdxBuffer[static_cast<int>(i)]);
                    const unsigned i2 = static_cast<unsigned>(list.IdxBuffer[static_cast<int>(i + 2)]);
                    // Indices 0 1 2 0 2 3 match: the fourth repeats the first and the fifth the
                    // third, which leaves the sixth as the remaining corner.
                    if (static_cast<unsigned>(list.IdxBuffer[static_cast<int>(i + 3)]) == i0 &&
                        static_cast<unsigned>(list.IdxBuffer[static_cast<int>(i + 4)]) == i2) {
                        const Vertex d = vertex(i + 5);
                        if (Quad(a, b, c, d, clip)) {
                            // Together with the loop's own step this passes all six indices. If
                            // Quad refuses, just the first triangle is drawn now and the second
                            // comes up in the next round.
                            i += 3;
                            continue;
                        }
                    }
                }
                Triangle(a, b, c, clip);
            }
        }
    }
    // The bitmap now belongs to the caller, so no pointer to it is kept.
    _target = nullptr;
    origin = {static_cast<float>(x0), static_cast<float>(y0)};
    return picture;
}

}  // namespace game
#endif
