/*
 * Draws rectangles and images into a 32-bit premultiplied bitmap, cutting each operation to the
 * current clip. Begin clears a whole frame, while BeginArea keeps the previous one and clears only
 * a part, so it needs an earlier Begin of the same size. DrawImage sends its work to Blit for
 * equal sizes, Stretch for scaling or Rotated for turned images. All three tint the source pixel
 * and blend it with Over, and the last two read it through the bilinear Sample.
 */
#include "engine/render/SoftwareDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr uint32_t kOpaqueWhite = 0xffffffffu;

// a * b / 255, rounded, for 8-bit a and b.
inline uint32_t Mul8(uint32_t a, uint32_t b) { return ((a * b + 128) * 257) >> 16; }

// Multiplying channel by channel is right because both sides are premultiplied: the alphas
// multiply along with the colours. Opaque red under a half-transparent white tint of 128 in each
// channel becomes red 128, alpha 128.
inline uint32_t Tint(uint32_t p, uint32_t t) {
    if (t == kOpaqueWhite) return p;
    return Bitmap::Pack(Mul8(Bitmap::R(p), Bitmap::R(t)), Mul8(Bitmap::G(p), Bitmap::G(t)), Mul8(Bitmap::B(p), Bitmap::B(t)),
                       Mul8(Bitmap::A(p), Bitmap::A(t)));
}

// Premultiplied "over", two channels a multiply; rounds exactly as Mul8 does.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    // Alpha sits in the top byte. The two early returns give the exact result of the full formula,
    // since a premultiplied pixel with alpha 0 has no colour to add.
    const uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const uint32_t ia = 255 - sa;
    // Red and blue each have a 16-bit lane, so their products cannot run into each other, and 0x80
    // per lane rounds. For channel 200 and ia = 127: 25400 + 128 = 25528, plus its high byte 99 is
    // 25627, and the shift by 8 gives 100.
    uint32_t rb = (dst & 0x00ff00ffu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ga = ((dst >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
    // Green and alpha were shifted down for the multiply and their results already lie in the
    // upper bytes, so masking replaces the final shift.
    ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    // One addition serves four channels without a carry: a source channel is at most sa and the
    // scaled target channel at most 255 - sa. A source that is not premultiplied would spill into
    // the next channel.
    return src + rb + ga;
}

// f runs from 0 to 256, not 255, so 256 yields exactly b. Halfway between 0 and 255 gives (255 *
// 128 + 128) >> 8 = 128.
inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t f) { return (a * (256 - f) + b * f + 128) >> 8; }

inline uint32_t LerpPixel(uint32_t a, uint32_t b, uint32_t f) {
    if (f == 0 || a == b) return a;
    return Bitmap::Pack(Lerp8(Bitmap::R(a), Bitmap::R(b), f), Lerp8(Bitmap::G(a), Bitmap::G(b), f),
                       Lerp8(Bitmap::B(a), Bitmap::B(b), f), Lerp8(Bitmap::A(a), Bitmap::A(b), f));
}

// Bilinear sample at (u, v) in image pixels (pixel centres at whole numbers). Outside `src` the
// picture either repeats its edge (stretched slices meet cleanly) or is transparent (turned edges
// come out anti-aliased).
inline uint32_t Sample(const Bitmap& img, const PixelRect& src, float u, float v, bool clampEdge) {
    // Floor is needed rather than a plain cast, which rounds towards zero. At u = -0.25 it gives
    // x0 = -1 and fx = 192, so the sample leans three quarters towards pixel 0.
    const float fu = std::floor(u), fv = std::floor(v);
    int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
    const uint32_t fx = static_cast<uint32_t>((u - fu) * 256.f), fy = static_cast<uint32_t>((v - fv) * 256.f);
    int x1 = x0 + 1, y1 = y0 + 1;
    auto fetch = [&](int x, int y) -> uint32_t {
        if (clampEdge) {
            // The clamp is to src, not to the whole image, so a slice never picks up colour from
            // the slice beside it.
            x = std::clamp(x, src.x, src.right() - 1);
            y = std::clamp(y, src.y, src.bottom() - 1);
            return img.at(x, y);
        }
        if (x < src.x || x >= src.right() || y < src.y || y >= src.bottom()) return 0;
        return img.at(x, y);
    };
    const uint32_t top = LerpPixel(fetch(x0, y0), fetch(x1, y0), fx);
    const uint32_t bottom = LerpPixel(fetch(x0, y1), fetch(x1, y1), fx);
    return LerpPixel(top, bottom, fy);
}

}  // namespace

void SoftwareDevice::Begin(int width, int height, const Color& clear) {
    // The bitmap is allocated again only when the size changes; the fill then overwrites whatever
    // the last frame left.
    if (_target.width() != width || _target.height() != height) _target = Bitmap(width, height);
    _target.Fill(Bitmap::Premultiplied(clear));
    _clip = {0, 0, _target.width(), _target.height()};
}

// False means there is no earlier frame of this size and nothing was touched, so the caller has to
// start a full frame with Begin. On success the clip is left at the area.
bool SoftwareDevice::BeginArea(int width, int height, const PixelRect& area, const Color& clear) {
    if (_target.empty() || _target.width() != width || _target.height() != height) return false;
    _clip = PixelRect::Intersect(area, {0, 0, width, height});
    const uint32_t c = Bitmap::Premultiplied(clear);
    for (int y = _clip.y; y < _clip.bottom(); ++y) std::fill(_target.row(y) + _clip.x, _target.row(y) + _clip.right(), c);
    return true;
}

// Each call replaces the clip instead of nesting inside the last one. Null opens the whole target,
// also after BeginArea. The cut to the target keeps later row writes within the bitmap.
void SoftwareDevice::SetClip(const PixelRect* clip) {
    const PixelRect whole{0, 0, _target.width(), _target.height()};
    _clip = clip ? PixelRect::Intersect(*clip, whole) : whole;
}

void SoftwareDevice::FillRect(const PixelRect& rect, const Color& color) {
    const PixelRect r = PixelRect::Intersect(rect, _clip);
    if (r.empty()) return;
    const uint32_t c = Bitmap::Premultiplied(color);
    if (Bitmap::A(c) == 0) return;
    for (int y = r.y; y < r.bottom(); ++y) {
        uint32_t* row = _target.row(y);
        // An opaque colour can be stored directly, with the same result as blending.
        if (Bitmap::A(c) == 255) {
            std::fill(row + r.x, row + r.right(), c);
        } else {
            for (int x = r.x; x < r.right(); ++x) row[x] = Over(row[x], c);
        }
    }
}

void SoftwareDevice::DrawImage(const std::shared_ptr<const Bitmap>& image, const PixelRect& srcIn, const Rect& dst,
                               const Color& tint, float rotation, Vector2 pivot) {
    if (!image || image->empty() || dst.width <= 0 || dst.height <= 0) return;
    // Only the source is cut to the image. The destination keeps its size, so the part that
    // remains is spread over all of it.
    const PixelRect src = PixelRect::Intersect(srcIn, {0, 0, image->width(), image->height()});
    if (src.empty()) return;
    const uint32_t t = Bitmap::Premultiplied(tint);
    if (Bitmap::A(t) == 0) return;
    // Whole turns drop out here, and angles within 0.01 degrees of a full turn count as upright.
    // So 360 and 359.995 both avoid the slower turned path.
    rotation = std::fmod(rotation, 360.f);
    if (std::fabs(rotation) > 0.01f && std::fabs(std::fabs(rotation) - 360.f) > 0.01f) {
        Rotated(*image, src, dst, t, rotation, pivot);
        return;
    }
    // When the snapped size equals the source size, pixels are copied one to one and stay sharp.
    // Any other size is filtered.
    const PixelRect snapped = PixelRect::Snap(dst);
    if (snapped.w == src.w && snapped.h == src.h) Blit(*image, src, snapped.x, snapped.y, t);
    else Stretch(*image, src, dst, t);
}

void SoftwareDevice::Blit(const Bitmap& image, const PixelRect& src, int dx, int dy, uint32_t tint) {
    const PixelRect d = PixelRect::Intersect({dx, dy, src.w, src.h}, _clip);
    if (d.empty()) return;
    for (int y = d.y; y < d.bottom(); ++y) {
        // The source start moves by as much as the clip cut off. With dx = -5 and a clip starting
        // at 0, reading begins 5 pixels into src.
        const uint32_t* in = image.row(src.y + (y - dy)) + src.x + (d.x - dx);
        uint32_t* out = _target.row(y) + d.x;
        for (int i = 0; i < d.w; ++i) out[i] = Over(out[i], Tint(in[i], tint));
    }
}

void SoftwareDevice::Stretch(const Bitmap& image, const PixelRect& src, const Rect& dst, uint32_t tint) {
    const PixelRect d = PixelRect::Intersect(PixelRect::Snap(dst), _clip);
    if (d.empty()) return;
    // The scale uses the exact rectangle while the loops cover the snapped one, so fractional
    // positions still affect sampling. Pixel centres are mapped: with 10 source pixels over 20,
    // target pixel 0 reads u = 0.5 * 0.5 - 0.5 = -0.25, which the edge clamp handles.
    const float sx = static_cast<float>(src.w) / dst.width, sy = static_cast<float>(src.h) / dst.height;
    auto columnU = [&](int x) { return static_cast<float>(src.x) + (static_cast<float>(x) + 0.5f - dst.x) * sx - 0.5f; };
    auto rowV = [&](int y) { return static_cast<float>(src.y) + (static_cast<float>(y) + 0.5f - dst.y) * sy - 0.5f; };
    // Slices of panels stretch a single row or column: sample it once and reuse it.
    if (src.h == 1) {
        // With one source row, both sample rows clamp to it, so the v of the first line holds for
        // the rest. The buffer is a member, so its storage is reused between calls.
        _line.resize(static_cast<size_t>(d.w));
        for (int x = d.x; x < d.right(); ++x)
            _line[static_cast<size_t>(x - d.x)] = Tint(Sample(image, src, columnU(x), rowV(d.y), true), tint);
        for (int y = d.y; y < d.bottom(); ++y) {
            uint32_t* out = _target.row(y) + d.x;
            for (int i = 0; i < d.w; ++i) out[i] = Over(out[i], _line[static_cast<size_t>(i)]);
        }
        return;
    }
    if (src.w == 1) {
        for (int y = d.y; y < d.bottom(); ++y) {
            // One source column gives a single colour per target row, and an opaque one can be
            // filled without blending.
            const uint32_t p = Tint(Sample(image, src, columnU(d.x), rowV(y), true), tint);
            uint32_t* out = _target.row(y) + d.x;
            if ((p >> 24) == 255) std::fill(out, out + d.w, p);
            else
                for (int i = 0; i < d.w; ++i) out[i] = Over(out[i], p);
        }
        return;
    }
    for (int y = d.y; y < d.bottom(); ++y) {
        const float v = static_cast<float>(src.y) + (static_cast<float>(y) + 0.5f - dst.y) * sy - 0.5f;
        uint32_t* out = _target.row(y);
        for (int x = d.x; x < d.right(); ++x) {
            const float u = static_cast<float>(src.x) + (static_cast<float>(x) + 0.5f - dst.x) * sx - 0.5f;
            out[x] = Over(out[x], Tint(Sample(image, src, u, v, true), tint));
        }
    }
}

void SoftwareDevice::Rotated(const Bitmap& image, const PixelRect& src, const Rect& dst, uint32_t tint, float rotation,
                             Vector2 pivot) {
    const float rad = rotation * Mathf::PI / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    const PixelRect box = PixelRect::Turned(dst, rotation, pivot);
    // Only pixels of the turned rectangle's box that are inside the clip are visited.
    const PixelRect d = PixelRect::Intersect(box, _clip);
    if (d.empty()) return;
    const float sx = static_cast<float>(src.w) / dst.width, sy = static_cast<float>(src.h) / dst.height;
    for (int y = d.y; y < d.bottom(); ++y) {
        uint32_t* out = _target.row(y);
        for (int x = d.x; x < d.right(); ++x) {
            // Turn the pixel centre back into the unturned rect.
            const float px = static_cast<float>(x) + 0.5f - pivot.x, py = static_cast<float>(y) + 0.5f - pivot.y;
            // This is the inverse rotation, so each target pixel finds its source and no holes
            // appear. At 90 degrees, a pixel 10 to the right of the pivot reads from 10 above it,
            // which means positive angles turn clockwise with y down.
            const float qx = pivot.x + px * c + py * s, qy = pivot.y - px * s + py * c;
            const float u = static_cast<float>(src.x) + (qx - dst.x) * sx - 0.5f;
            const float v = static_cast<float>(src.y) + (qy - dst.y) * sy - 0.5f;
            // Beyond these bounds all four neighbours lie outside src and would be transparent, so
            // skipping changes no pixel. The margin of one keeps the soft edge.
            if (u < src.x - 1.f || v < src.y - 1.f || u > src.right() || v > src.bottom()) continue;
            out[x] = Over(out[x], Tint(Sample(image, src, u, v, false), tint));
        }
    }
}

}  // namespace engine
