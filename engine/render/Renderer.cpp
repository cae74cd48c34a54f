/*
 * Turns a DrawList into device calls: each command is checked, skipped if it misses the area being
 * redrawn, then drawn as shape, sprite or text under a stack of nested clips. Sprite pictures are
 * composed once on a software canvas and kept in a cache, as are the masks of radial fills. The
 * frame size, scale, area pointer and clip stack are members shared by the drawing methods, so one
 * renderer draws one list at a time. Fonts and catalogue load on first use unless Setup ran
 * before. The functions at the end lend the same text engine and catalogue to layout, so measuring
 * and drawing agree.
 */
#include "engine/render/Renderer.h"

#include <filesystem>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RuntimeImages.h"
#include "engine/render/SoftwareDevice.h"
#include "BuildPaths.h"

namespace engine {
namespace {

// Outlines snap to half pixels and lips to whole ones, both at least 1, so thin lines survive on a
// small screen; zero stays zero. An outline of 3 at scale 0.8 is 2.4, doubled and rounded to 5, so
// it becomes 2.5.
ShapeStyle Scaled(ShapeStyle s, float scale) {
    s.radius *= scale;
    s.ringWidth *= scale;
    if (s.outlineWidth > 0) s.outlineWidth = std::max(1.f, std::round(s.outlineWidth * scale * 2) / 2);
    if (s.lip > 0) s.lip = std::max(1.f, std::round(s.lip * scale));
    return s;
}

// Rounds to the nearest multiple of `step`, which must not be zero, so that nearly equal values
// share one cached picture: 5.13 in steps of 0.25 becomes 5.25.
float Quantised(float v, float step) { return std::round(v / step) * step; }

// Positions beyond any screen, or not numbers at all, come from a broken layout: skip them.
bool Sane(const DrawCommand& c) {
    // This bound also keeps the later conversions from float to int in range.
    constexpr float kFar = 1e6f;
    for (float v : {c.rect.x, c.rect.y, c.rect.width, c.rect.height, c.rotation, c.radius})
        if (!std::isfinite(v) || std::fabs(v) > kFar) return false;
    // These need only be finite. A fill amount outside 0 to 1 is clamped when the sprite is drawn.
    return std::isfinite(c.style.fontSize) && std::isfinite(c.style.lineSpacing) && std::isfinite(c.style.sizeScale) &&
           std::isfinite(c.fillAmount);
}

// Keeps the part of `image` that a radial fill of `amount` shows from `origin`, clockwise or not,
// with a one pixel soft edge along both cuts.
std::shared_ptr<Bitmap> RadialMask(const Bitmap& image, FillMethod method, int origin, float amount, bool clockwise) {
    // Works on a copy, because the input is a cached picture that other draws share.
    auto out = std::make_shared<Bitmap>(image);
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    float cx = w / 2, cy = h / 2, start = 0, sweep = 2 * Mathf::PI;
    // Angles are clockwise on screen from +x (y down): 0 right, pi/2 down, pi left, 3pi/2 up.
    const float right = 0, down = Mathf::PI / 2, left = Mathf::PI, up = 3 * Mathf::PI / 2;
    // Keeps the index inside the four-entry tables for whatever value the command carries: 5
    // becomes 1.
    origin &= 3;
    if (method == FillMethod::Radial360) {
        const float starts[4] = {down, right, up, left};  // Bottom, Right, Top, Left
        // Origin 2 starts at the top, so an amount of 0.25 clockwise shows the upper right
        // quarter.
        start = starts[origin];
    } else if (method == FillMethod::Radial180) {
        sweep = Mathf::PI;
        // Bottom, Left, Top, Right: the pivot sits on that edge's middle, sweeping over the far side.
        const float px[4] = {w / 2, 0, w / 2, w}, py[4] = {h, h / 2, 0, h / 2};
        // Origin 0 starts pointing left from the bottom middle and turns over the top, so an
        // amount of 0.5 clockwise shows the left half.
        const float starts[4] = {left, up, right, down};
        cx = px[origin];
        cy = py[origin];
        start = starts[origin];
    } else {
        sweep = Mathf::PI / 2;
        // BottomLeft, TopLeft, TopRight, BottomRight: the pivot sits in that corner.
        const float px[4] = {0, 0, w, w}, py[4] = {h, 0, 0, h};
        const float starts[4] = {up, right, down, left};
        cx = px[origin];
        cy = py[origin];
        start = starts[origin];
    }
    // Counter-clockwise: the same wedge seen from its other edge, so angles count the other way.
    if (!clockwise) start += sweep;
    const float end = amount * sweep;
    for (int y = 0; y < image.height(); ++y) {
        uint32_t* row = out->row(y);
        for (int x = 0; x < image.width(); ++x) {
            // Measured from the pixel's centre, hence the half.
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float dist = std::sqrt(dx * dx + dy * dy);
            float a = clockwise ? std::atan2(dy, dx) - start : start - std::atan2(dy, dx);
            while (a < 0) a += 2 * Mathf::PI;
            while (a >= 2 * Mathf::PI) a -= 2 * Mathf::PI;
            // Angles past the middle of the hidden part count as negative, just before the start,
            // so the edge there is softened too. With `end` at pi/2 the hidden part runs from pi/2
            // to 2pi and its middle is 5pi/4, which is pi + end/2.
            const float fromStart = a > Mathf::PI + end / 2 ? a - 2 * Mathf::PI : a;
            // Angle times distance is the arc length in pixels to the nearer cut. A pixel centred
            // on a cut gets 0.5, and half a pixel further in or out gives 1 or 0. The distance
            // counts as at least 1 so that the pixels at the pivot are not blurred away.
            const float cover = Mathf::Clamp01(std::min(fromStart, end - a) * std::max(dist, 1.f) + 0.5f);
            if (cover >= 1) continue;
            const uint32_t p = row[x];
            // Cover is below 1 here, so k is at most 255. A cover of 0.5 gives 128, which turns a
            // channel of 200 into 100.
            const auto k = static_cast<uint32_t>(cover * 256.f);
            row[x] = Bitmap::Pack((Bitmap::R(p) * k) >> 8, (Bitmap::G(p) * k) >> 8, (Bitmap::B(p) * k) >> 8,
                                 (Bitmap::A(p) * k) >> 8);
        }
    }
    return out;
}

// An empty rectangle grows into a non-empty one, so Bounds tests a box for empty before growing
// it.
PixelRect Grown(const PixelRect& r, int by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Rectangles that merely share an edge do not touch, since their intersection has no width or
// height.
bool Touches(const PixelRect& a, const PixelRect& b) { return !PixelRect::Intersect(a, b).empty(); }

// The box of `r` turned by `degrees` about `pivot`, with room for the back-ends' own rounding.
PixelRect Turned(const Rect& r, float degrees, Vector2 pivot) { return Grown(PixelRect::Turned(r, degrees, pivot), 2); }

}  // namespace

// The geometric mean of the two ratios: twice the reference width at half its height gives sqrt(2
// * 0.5) = 1.
float Renderer::ReferenceScale(float width, float height) {
    // Written as negated comparisons so that NaN takes this way out as well as zero and negative
    // sizes.
    if (!(width > 0) || !(height > 0)) return 0.5f;
    return std::sqrt((width / kReferenceWidth) * (height / kReferenceHeight));
}

void Renderer::Setup(const std::string& assetsDir) {
    Setup(assetsDir, FontPaths::Defaults(assetsDir));
}

void Renderer::Setup(const std::string& assetsDir, const FontPaths& fonts) {
    _assetsDir = assetsDir;
    // A fresh engine for each Setup. Whoever took the previous one from TextShared keeps measuring
    // with the earlier fonts until they ask again.
    _text = std::make_shared<TextEngine>(fonts);
    _catalog.LoadFile(_assetsDir + "/Sprites/SpriteCatalog.json");
    // Further catalogue files (game content, the field's parts, ...) are merged in name order.
    for (const std::string& file : SpriteCatalog::ExtraFiles(_assetsDir + "/Sprites"))
        _catalog.MergeFile(file);
    // Sprite keys hold name, size and scale but not content, so pictures from an earlier catalogue
    // or font set would still be found if they stayed.
    _sprites.Clear();
    _ready = true;
    ++_generation;
}

// The running Runtime's assets folder comes first, and a folder set at build time is used only
// when that is empty. After an explicit Setup this does nothing.
void Renderer::EnsureReady() {
    if (_ready) return;
    std::string assets;
    if (Runtime::HasCurrent()) assets = Runtime::Current().Options().assetsDir;
#ifdef BRINDLEMOOR_SOURCE_ASSETS
    if (assets.empty()) assets = BRINDLEMOOR_SOURCE_ASSETS;
#endif
    Setup(assets);
}

TextEngine& Renderer::Text() {
    EnsureReady();
    return *_text;
}

std::shared_ptr<TextEngine> Renderer::TextShared() {
    EnsureReady();
    return _text;
}

SpriteCatalog& Renderer::Catalog() {
    EnsureReady();
    return _catalog;
}

// A list laid out for a known screen overrides the size the caller passed. Without one, or with a
// side below 1, the caller's values stay as they are.
void Renderer::FrameSize(const DrawList& list, int& width, int& height) {
    if (list.screenSize.x >= 1 && list.screenSize.y >= 1) {
        width = static_cast<int>(std::lround(list.screenSize.x));
        height = static_cast<int>(std::lround(list.screenSize.y));
    }
}

void Renderer::Render(const DrawList& list, IRenderDevice& device, int width, int height) {
    FrameSize(list, width, height);
    device.Begin(width, height, list.clearColor);
    // Set before Draw, which takes the scale from these when the list has no screen size of its
    // own.
    _frameWidth = width;
    _frameHeight = height;
    Draw(list, device);
    device.End();
}

void Renderer::RenderAreas(const DrawList& list, IRenderDevice& device, int width, int height,
                           const std::vector<PixelRect>& areas) {
    // With no areas the device gets no call at all, not even End.
    if (areas.empty()) return;
    FrameSize(list, width, height);
    const PixelRect frame{0, 0, width, height};
    for (const PixelRect& area : areas) {
        // The whole frame is drawn uncut, exactly as Render draws it.
        if (PixelRect::Intersect(area, frame) == frame) return Render(list, device, width, height);
    }
    for (const PixelRect& area : areas) {
        // A refusal at any area falls back to a whole frame. Render begins that frame anew, so
        // areas already drawn do not matter.
        if (!device.BeginArea(width, height, area, list.clearColor)) return Render(list, device, width, height);
        _frameWidth = width;
        _frameHeight = height;
        // Points into the caller's vector and is reset right after the commands, so it never
        // outlasts the call.
        _area = &area;
        // Each area walks the whole list again, because the clip stack has to be rebuilt from its
        // pushes and pops.
        DrawCommands(list, device);
        _area = nullptr;
    }
    device.End();
}

// False means the whole frame and leaves `clip` untouched. An empty result still returns true, as
// it has to cut everything away. Area {0, 0, 100, 100} with a top clip of {50, 50, 100, 100} gives
// {50, 50, 50, 50}.
bool Renderer::CurrentClip(PixelRect& clip) const {
    if (_clips.empty() && !_area) return false;
    clip = _clips.empty() ? *_area : _area ? PixelRect::Intersect(*_area, _clips.back()) : _clips.back();
    return true;
}

// Has to follow every change to the clip stack, as the device is told one final rectangle and
// knows nothing of nesting. The pointer is to a local, so a device may read it only during the
// call.
void Renderer::ApplyClip(IRenderDevice& device) {
    PixelRect clip;
    device.SetClip(CurrentClip(clip) ? &clip : nullptr);
}

// Call only while `_area` is set. Clip commands pass even when they lie outside it, since skipping
// one would unbalance the stack for the commands after it.
bool Renderer::MayTouchArea(const DrawCommand& c) {
    if (c.kind == DrawKind::PushClip || c.kind == DrawKind::PopClip) return true;
    // Plain boxes answer from their rectangle; texts and turned commands need their full bounds.
    if (c.kind != DrawKind::Text && c.rotation == 0) return Touches(Grown(PixelRect::Snap(c.rect), 1), *_area);
    return Touches(Bounds(c), *_area);
}

// Draws without an area into a frame the caller has begun and will end.
void Renderer::Draw(const DrawList& list, IRenderDevice& device) {
    _area = nullptr;
    DrawCommands(list, device);
}

void Renderer::DrawCommands(const DrawList& list, IRenderDevice& device) {
    EnsureReady();
    // Lengths in the catalogue follow the screen the list was laid out for, else the frame's.
    _scale = list.screenSize.x >= 1 && list.screenSize.y >= 1
                 ? ReferenceScale(list.screenSize.x, list.screenSize.y)
                 : ReferenceScale(static_cast<float>(_frameWidth), static_cast<float>(_frameHeight));
    // Starts from an empty stack, so the device gets the area alone or, without one, no clip.
    _clips.clear();
    ApplyClip(device);
    for (const DrawCommand& c : list.commands) {
        if (!Sane(c)) {
            if (!_reportedInsane) Log::Error("Renderer -> Draw -> skipping a command with an unusable rect or value");
            // Logged once per renderer, since a broken layout would repeat the message every
            // frame.
            _reportedInsane = true;
            continue;
        }
        if (_area && !MayTouchArea(c)) continue;
        switch (c.kind) {
            case DrawKind::Rect: DrawRect(c, device, c.radius); break;
            case DrawKind::Sprite: DrawSprite(c, device); break;
            case DrawKind::Text: DrawText(c, device); break;
            case DrawKind::PushClip: {
                const PixelRect r = PixelRect::Snap(c.rect);
                // Each entry is already cut to its parent, so an inner clip cannot widen an outer
                // one and CurrentClip needs only the top of the stack.
                _clips.push_back(_clips.empty() ? r : PixelRect::Intersect(_clips.back(), r));
                ApplyClip(device);
                break;
            }
            case DrawKind::PopClip:
                // A stray PopClip is ignored rather than opening up an outer clip.
                if (!_clips.empty()) _clips.pop_back();
                ApplyClip(device);
                break;
        }
    }
    // Pushes left without a pop must not go on cutting what is drawn after this list.
    _clips.clear();
    ApplyClip(device);
}

// The pixels a command may change, before any clip, with a margin for rounding: an upright box at
// 10, 10 of 20 x 20 gives {9, 9, 22, 22}. Empty for clips, unusable commands and empty boxes or
// texts. Colour is not looked at, so an invisible command still has bounds.
PixelRect Renderer::Bounds(const DrawCommand& c) {
    if (!Sane(c)) return {};
    switch (c.kind) {
        case DrawKind::PushClip:
        case DrawKind::PopClip: return {};
        case DrawKind::Rect:
        case DrawKind::Sprite: {
            // Everything a box draws stays in its snapped rectangle, turned about its centre.
            const PixelRect r = PixelRect::Snap(c.rect);
            if (r.empty()) return {};
            return c.rotation == 0 ? Grown(r, 1) : Turned(r.ToRect(), c.rotation, c.rect.center());
        }
        case DrawKind::Text: {
            // Text may run past its rectangle (no wrap, a tall block), so the pieces themselves count.
            PixelRect box;
            if (c.text.empty()) return box;
            EnsureReady();
            ForEachTextPiece(c, [&](const std::shared_ptr<const Bitmap>&, const TextSegment&, const Rect& dst) {
                // Pieces turn about the centre of the command's rectangle, not their own, just as
                // DrawText turns them.
                box = PixelRect::Union(box, c.rotation == 0 ? Grown(PixelRect::Snap(dst), 1) : Turned(dst, c.rotation, c.rect.center()));
            });
            return box;
        }
    }
    // A kind not handled above counts as touching the whole frame, so it is not skipped by
    // mistake.
    return {0, 0, _frameWidth, _frameHeight};
}

// Draws nine pieces: corners keep their pixel size, edges stretch one way and the middle both
// ways. With borders of 8, a target at x 20 and 100 wide is cut at 20, 28, 112 and 120. False,
// with nothing drawn, when there is no image or the corners do not fit; the caller then draws a
// picture made at the full size.
bool Renderer::DrawSliced(const std::shared_ptr<const Bitmap>& image, const SliceBorders& b, const PixelRect& dst,
                          const Color& tint, IRenderDevice& device) {
    if (!image || dst.w < b.left + b.right || dst.h < b.top + b.bottom) return false;
    const int sx[4] = {0, b.left, image->width() - b.right, image->width()};
    const int sy[4] = {0, b.top, image->height() - b.bottom, image->height()};
    const int dx[4] = {dst.x, dst.x + b.left, dst.right() - b.right, dst.right()};
    const int dy[4] = {dst.y, dst.y + b.top, dst.bottom() - b.bottom, dst.bottom()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips pieces without area, as when a border is 0 or the target is exactly as wide as
            // its two corners.
            if (dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j] || sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j]) continue;
            device.DrawImage(image, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                             Rect(static_cast<float>(dx[i]), static_cast<float>(dy[j]),
                                  static_cast<float>(dx[i + 1] - dx[i]), static_cast<float>(dy[j + 1] - dy[j])),
                             tint, 0, {});
        }
    }
    return true;
}

// The radius is a parameter so that DrawSprite can ask for square corners without changing the
// command.
void Renderer::DrawRect(const DrawCommand& c, IRenderDevice& device, float radius) {
    const PixelRect r = PixelRect::Snap(c.rect);
    if (r.empty() || c.color.a <= 0) return;
    ShapeStyle style;
    style.kind = radius >= 0.5f ? ShapeKind::Rounded : ShapeKind::Rect;
    // No corner can exceed half the shorter side: a radius of 20 on a 30 x 21 box becomes 10.5.
    // Quarter-pixel steps keep down the number of distinct shapes.
    style.radius = Quantised(std::min(radius, std::min(r.w, r.h) / 2.f), 0.25f);
    // Turned boxes need one whole picture, because FillRect takes no rotation and DrawSliced draws
    // its pieces upright.
    if (c.rotation != 0) {
        device.DrawImage(_shapes.Get(style, r.w, r.h), {0, 0, r.w, r.h}, r.ToRect(), c.color, c.rotation,
                         c.rect.center());
        return;
    }
    if (style.kind == ShapeKind::Rect) {
        device.FillRect(r, c.color);
        return;
    }
    SliceBorders b;
    auto slice = _shapes.Slice(style, b);
    if (!DrawSliced(slice, b, r, c.color, device))
        device.DrawImage(_shapes.Get(style, r.w, r.h), {0, 0, r.w, r.h}, r.ToRect(), c.color, 0, {});
}

std::shared_ptr<const Bitmap> Renderer::SpriteImage(const SpriteDef& def, int w, int h, float scale) {
    if (w <= 0 || h <= 0) return nullptr;
    EnsureReady();
    // Placeholders share one key, so many unknown names at one size cost one picture. The scale
    // belongs in the key because outline and lip follow it even when width and height are equal.
    FormatKey(_spriteKey, "{}|{}x{}|{:.3f}", def.placeholder ? std::string_view("\x01?") : std::string_view(def.name), w,
              h, scale);
    // Refers to a buffer that the next SpriteImage call overwrites, and GetOrMake reads it again
    // after making the picture. The code inside the lambda must therefore not call SpriteImage.
    const std::string& key = _spriteKey;
    return _sprites.GetOrMake(key, [&]() -> std::shared_ptr<const Bitmap> {
        SoftwareDevice canvas;
        canvas.Begin(w, h, Color::clear());
        const ShapeStyle shape = Scaled(def.shape, scale);
        const bool hasShape = shape.kind != ShapeKind::None;
        if (hasShape)
            canvas.DrawImage(ShapeCache::Draw(shape, w, h), {0, 0, w, h},
                             Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), Color::white(), 0, {});
        // The lip takes at most half the height. Glyph and badge are placed within the body above
        // it.
        const float lip = hasShape ? std::min(shape.lip, h / 2.f) : 0.f;
        const float bodyH = static_cast<float>(h) - lip;
        if (!def.glyph.empty()) {
            // A positive scale in the catalogue wins; otherwise a glyph fills 0.72 of its shape,
            // or the whole box when there is no shape. At 100 x 60 with a lip of 4 the body is 56
            // high, and 56 * 0.72 gives a glyph box of 40.
            const float share = def.glyphScale > 0 ? def.glyphScale : (hasShape ? 0.72f : 1.f);
            const int box = std::max(1, static_cast<int>(std::lround(std::min(static_cast<float>(w), bodyH) * share)));
            if (auto g = _text->GlyphImage(def.glyph, box, box, def.bold)) {
                // Offsets are fractions of the full width and height, lip included, and positive y
                // moves down.
                const float cx = w / 2.f + def.glyphOffset.x * w, cy = bodyH / 2.f + def.glyphOffset.y * h;
                canvas.DrawImage(g, {0, 0, g->width(), g->height()},
                                 Rect(std::round(cx - g->width() / 2.f), std::round(cy - g->height() / 2.f),
                                      static_cast<float>(g->width()), static_cast<float>(g->height())),
                                 def.glyphColor, 0, {});
            }
        }
        if (!def.badge.empty()) {
            // The badge sits in the body's lower right corner. For the same 100 x 60 sprite the
            // disc is 56 * 0.36, rounded to 20, with an inset of 2, so it lands at x 78, y 34.
            const int d = std::max(4, static_cast<int>(std::lround(std::min(static_cast<float>(w), bodyH) * 0.36f)));
            const float inset = std::round(std::min(static_cast<float>(w), bodyH) * 0.04f);
            const float bx = static_cast<float>(w - d) - inset, by = bodyH - static_cast<float>(d) - inset;
            ShapeStyle disc;
            disc.kind = ShapeKind::Circle;
            disc.fill = def.badgeColor;
            disc.outline = Color(1, 1, 1, 0.85f);
            disc.outlineWidth = std::max(1.f, std::round(d * 0.07f));
            canvas.DrawImage(ShapeCache::Draw(disc, d, d), {0, 0, d, d},
                             Rect(bx, by, static_cast<float>(d), static_cast<float>(d)), Color::white(), 0, {});
            const int tb = std::max(1, static_cast<int>(std::lround(d * 0.6f)));
            if (auto t = _text->GlyphImage(def.badge, tb, tb, true)) {
                canvas.DrawImage(t, {0, 0, t->width(), t->height()},
                                 Rect(std::round(bx + (d - t->width()) / 2.f), std::round(by + (d - t->height()) / 2.f),
                                      static_cast<float>(t->width()), static_cast<float>(t->height())),
                                 def.badgeTextColor, 0, {});
            }
        }
        return std::make_shared<Bitmap>(std::move(canvas.Target()));
    });
}

// Tries the special routes in turn and ends with a picture made at the rectangle's own size.
// Runtime pictures return before the fill modes are looked at, so they are always stretched whole.
void Renderer::DrawSprite(const DrawCommand& c, IRenderDevice& device) {
    const PixelRect r = PixelRect::Snap(c.rect);
    if (r.empty() || c.color.a <= 0) return;
    if (c.sprite.empty()) {
        // An image with no sprite is a plain rectangle of its colour (no copy of the command: its
        // strings may be long).
        DrawRect(c, device, 0);
        return;
    }
    if (RuntimeImages::IsRuntimeName(c.sprite)) {
        // A picture made while running, stretched over the rectangle; an unknown one falls through to
        // the catalogue's placeholder.
        auto* images = RuntimeImages::Current();
        if (auto picture = images ? images->Find(c.sprite) : nullptr) {
            device.DrawImage(picture, {0, 0, picture->width(), picture->height()}, r.ToRect(), c.color, c.rotation,
                             c.rect.center());
            return;
        }
    }
    const SpriteDef& def = _catalog.Get(c.sprite);
    const Vector2 pivot = c.rect.center();

    // A glyph or badge would be distorted by the stretched middle, so only bare shapes that are
    // upright are sliced. The others, and boxes too small for their corners, fall through to a
    // full picture.
    if (c.fill == ImageFill::Sliced && c.rotation == 0 && def.shape.Sliceable() && def.glyph.empty() &&
        def.badge.empty()) {
        ShapeStyle shape = Scaled(def.shape, _scale);
        shape.radius = Quantised(shape.radius, 0.25f);
        SliceBorders b;
        auto slice = _shapes.Slice(shape, b);
        if (DrawSliced(slice, b, r, c.color, device)) return;
    }
    if (c.fill == ImageFill::Tiled && c.rotation == 0) {
        // At least one pixel, which also keeps the divisions below defined.
        const int tw = std::max(1, static_cast<int>(std::lround(def.size.x * _scale)));
        const int th = std::max(1, static_cast<int>(std::lround(def.size.y * _scale)));
        // Divides rounding up, so a partly visible tile counts: a width of 100 with tiles of 32
        // needs 4. Beyond 4096 tiles the sprite is drawn once at full size instead.
        const int count = ((r.w + tw - 1) / tw) * ((r.h + th - 1) / th);
        if (count <= 4096) {
            auto tile = SpriteImage(def, tw, th, _scale);
            PixelRect clip = r;
            // SetClip replaces the device's clip, so the outer one must be included here. The
            // sprite's own rectangle cuts the last row and column of tiles, and ApplyClip
            // afterwards restores the outer clip.
            if (PixelRect outer; CurrentClip(outer)) clip = PixelRect::Intersect(outer, r);
            device.SetClip(&clip);
            for (int y = r.y; y < r.bottom(); y += th)
                for (int x = r.x; x < r.right(); x += tw)
                    device.DrawImage(tile, {0, 0, tw, th},
                                     Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(tw),
                                          static_cast<float>(th)),
                                     c.color, 0, {});
            ApplyClip(device);
            return;
        }
    }
    auto image = SpriteImage(def, r.w, r.h, _scale);
    if (!image) return;
    if (c.fill == ImageFill::Filled) {
        const float amount = Mathf::Clamp01(c.fillAmount);
        if (amount <= 0) return;
        if (amount < 1) {
            if (c.fillMethod == FillMethod::Horizontal || c.fillMethod == FillMethod::Vertical) {
                // Source and target shrink together, so the picture is cut off rather than
                // squeezed. At width 200 and amount 0.25 from the right, the source starts at 150
                // and is 50 wide.
                PixelRect src{0, 0, r.w, r.h};
                if (c.fillMethod == FillMethod::Horizontal) {
                    src.w = static_cast<int>(std::lround(r.w * amount));
                    if ((c.fillOrigin & 1) == 1) src.x = r.w - src.w;  // from the right
                } else {
                    src.h = static_cast<int>(std::lround(r.h * amount));
                    if ((c.fillOrigin & 1) == 0) src.y = r.h - src.h;  // from the bottom
                }
                // A small amount can round to no pixels at all.
                if (src.empty()) return;
                const Rect dst(static_cast<float>(r.x + src.x), static_cast<float>(r.y + src.y),
                               static_cast<float>(src.w), static_cast<float>(src.h));
                device.DrawImage(image, src, dst, c.color, c.rotation, pivot);
                return;
            }
            // Steps of 1/1024 limit how many masks a moving fill leaves in the cache, and the
            // key's four decimals still tell neighbouring steps apart.
            const float q = Quantised(amount, 1.f / 1024);
            FormatKey(_fillKey, "R|{}|{}x{}|{}|{}|{}|{:.4f}|{:.3f}",
                      def.placeholder ? std::string_view("\x01?") : std::string_view(def.name), r.w, r.h,
                      static_cast<int>(c.fillMethod), c.fillOrigin, c.fillClockwise ? "cw" : "ccw", q, _scale);
            // The mask is made before `image` is assigned, so the lambda still reads the full
            // sprite. The shared pointer keeps that sprite alive even if the cache drops it.
            image = _sprites.GetOrMake(_fillKey, [&]() -> std::shared_ptr<const Bitmap> {
                return RadialMask(*image, c.fillMethod, c.fillOrigin, q, c.fillClockwise);
            });
        }
    }
    device.DrawImage(image, {0, 0, r.w, r.h}, r.ToRect(), c.color, c.rotation, pivot);
}

// Used by both DrawText and Bounds, so the reported box matches where the text lands. `_text` must
// be set up before the call.
template <class Piece>
void Renderer::ForEachTextPiece(const DrawCommand& c, Piece&& piece) {
    auto layout = _text->Layout(c.text, c.style, c.rect.width);
    if (layout->lines.empty()) return;
    // Alignments count row by row from the top left: 5 is column 2, row 1, so right and middle. A
    // text larger than its rectangle runs past both sides when centred.
    const int a = std::clamp(static_cast<int>(c.style.alignment), 0, 8);
    const int col = a % 3, row = a / 3;
    const float top = row == 0 ? c.rect.y
                      : row == 1 ? c.rect.y + (c.rect.height - layout->size.y) / 2
                                 : c.rect.yMax() - layout->size.y;
    for (const TextLine& line : layout->lines) {
        const float left = col == 0 ? c.rect.x
                           : col == 1 ? c.rect.x + (c.rect.width - line.width) / 2
                                      : c.rect.xMax() - line.width;
        for (const TextSegment& seg : line.segments) {
            auto image = _text->SegmentImage(seg);
            if (!image) continue;
            // Puts pieces of different heights on one baseline: in a line with ascent 20, a piece
            // with ascent 14 starts 6 pixels lower.
            float x = left + seg.x, y = top + line.y + line.ascent - seg.ascent;
            // Whole pixels keep upright text sharp. Turned text keeps its fractions, since
            // rounding before the turn would gain nothing.
            if (c.rotation == 0) {
                x = std::round(x);
                y = std::round(y);
            }
            piece(image, seg, Rect(x, y, static_cast<float>(image->width()), static_cast<float>(image->height())));
        }
    }
}

void Renderer::DrawText(const DrawCommand& c, IRenderDevice& device) {
    if (c.text.empty() || c.color.a <= 0) return;
    const Vector2 pivot = c.rect.center();
    ForEachTextPiece(c, [&](const std::shared_ptr<const Bitmap>& image, const TextSegment& seg, const Rect& dst) {
        Color tint = c.color;
        // Colour emoji keep their own colours and take only the command's alpha; without an emoji
        // font they are tinted like other text. A segment's own colour replaces the command's, but
        // the alphas multiply: 0.5 and 0.5 give 0.25.
        if (seg.emoji && _text->Fonts().HasEmoji()) tint = Color(1, 1, 1, c.color.a);
        else if (seg.color) tint = Color(seg.color->r, seg.color->g, seg.color->b, seg.color->a * c.color.a);
        device.DrawImage(image, {0, 0, image->width(), image->height()}, dst, tint, c.rotation, pivot);
    });
}

// On false the measurer already in the service is left as it was.
bool InstallTextMeasurer(Runtime& runtime) {
    auto& renderer = runtime.Service<Renderer>();
    auto text = renderer.TextShared();
    if (!text || !text->Fonts().HasText()) {
        Log::Error("Renderer -> InstallTextMeasurer -> no text font; layout keeps its own estimate");
        return false;
    }
    runtime.Service<TextMeasurerService>().measurer = text;
    return true;
}

namespace {
// Holds the Runtime by reference, so it must not be used after that Runtime is gone. The catalogue
// is fetched on each call, so sizes follow a later Setup.
class CatalogSizes final : public ISpriteSizeProvider {
public:
    explicit CatalogSizes(Runtime& runtime) : _runtime(runtime) {}
    bool TryGetSpriteSize(const std::string& sprite, Vector2& size) override {
        // An unknown runtime name reports false here and is not looked up in the catalogue,
        // whereas drawing goes on to the placeholder. `size` is written only on success.
        if (RuntimeImages::IsRuntimeName(sprite)) {
            auto picture = RuntimeImages::Of(_runtime).Find(sprite);
            if (!picture) return false;
            size = Vector2(static_cast<float>(picture->width()), static_cast<float>(picture->height()));
            return true;
        }
        auto& catalog = _runtime.Service<Renderer>().Catalog();
        if (!catalog.Has(sprite)) return false;
        size = catalog.NativeSize(sprite);
        return true;
    }

private:
    Runtime& _runtime;
};
}  // namespace

// Replaces any provider set before.
void InstallSpriteSizes(Runtime& runtime) {
    runtime.Service<SpriteSizeService>().provider = std::make_shared<CatalogSizes>(runtime);
}

}  // namespace engine
