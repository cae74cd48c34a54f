/*
 * Turns the image settings into at most one draw command and offers the sprite's size to the
 * layout. Size queries go through TryGetSpriteSize, which asks the provider at the time of the
 * call; without an answer the preferred size is 0 and aspect fitting is skipped. OnPopulateDraw
 * fits the rectangle first and applies the fill afterwards, so a partial fill is measured on the
 * fitted area.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/DrawBuilder.h"

namespace engine {

void Image::RegisterParts(RectTransform::Parts& parts, bool on) {
    Graphic::RegisterParts(parts, on);
    // Removing before adding keeps a single entry even when registration is repeated.
    std::erase(parts.layoutElements, static_cast<ILayoutElement*>(this));
    if (on) parts.layoutElements.push_back(this);
}

bool Image::TryGetSpriteSize(Vector2& size) const {
    if (sprite.empty() || !Runtime::HasCurrent()) return false;
    auto* sizes = Runtime::Current().Singletons().Find<SpriteSizeService>();
    if (!sizes || !sizes->provider) return false;
    return sizes->provider->TryGetSpriteSize(sprite, size);
}

bool Image::SetNativeSize() {
    Vector2 size;
    if (!TryGetSpriteSize(size)) {
        Log::Warning("Image -> SetNativeSize -> no size for sprite '{0}' on '{1}'", sprite, name());
        return false;
    }
    auto* rt = rectTransform();
    if (!rt) return false;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    return true;
}

float Image::preferredWidth() const {
    Vector2 s;
    return TryGetSpriteSize(s) ? s.x : 0.f;
}

float Image::preferredHeight() const {
    Vector2 s;
    return TryGetSpriteSize(s) ? s.y : 0.f;
}

void Image::OnPopulateDraw(DrawBuilder& b, const Rect& rectIn) {
    Rect r = rectIn;
    // Sliced and tiled images stretch regardless of preserveAspect. The checks for positive sizes
    // below protect the ratio divisions.
    if (preserveAspect && (type == ImageFill::Simple || type == ImageFill::Filled)) {
        Vector2 s;
        if (TryGetSpriteSize(s) && s.x > 0 && s.y > 0 && r.width > 0 && r.height > 0) {
            // The tighter side stays and the other shrinks, with the pivot deciding where the
            // spare room goes: a 200 by 100 sprite in a 100 by 100 rectangle becomes 50 high, and
            // a pivot of 0.5 moves it up by 25.
            float spriteRatio = s.x / s.y, rectRatio = r.width / r.height;
            Vector2 pv = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
            if (spriteRatio > rectRatio) {
                float h = r.width / spriteRatio;
                r.y += (r.height - h) * pv.y;
                r.height = h;
            } else {
                float w = r.height * spriteRatio;
                r.x += (r.width - w) * pv.x;
                r.width = w;
            }
        }
    }
    float amount = Mathf::Clamp01(fillAmount);
    if (type == ImageFill::Filled && amount <= 0) return;
    if (sprite.empty()) {
        // A colour rectangle: linear fills shrink it here; radial ones go to the renderer.
        if (type == ImageFill::Filled && fillMethod == FillMethod::Horizontal) {
            float w = r.width * amount;
            // The origin moves before the width changes because xMax depends on the old width:
            // width 100 at amount 0.25 puts x 75 further right and leaves 25. The vertical case
            // follows the same order.
            if (fillOrigin == 1) r.x = r.xMax() - w;
            r.width = w;
        } else if (type == ImageFill::Filled && fillMethod == FillMethod::Vertical) {
            float h = r.height * amount;
            if (fillOrigin == 1) r.y = r.yMax() - h;
            r.height = h;
        }
        DrawCommand& c = b.EmitRect(r, drawColor());
        // A linear fill is already in the trimmed rectangle, so the command is not marked as
        // filled; otherwise the amount would count twice.
        if (type == ImageFill::Filled && fillMethod != FillMethod::Horizontal && fillMethod != FillMethod::Vertical) {
            c.fill = ImageFill::Filled;
            c.fillMethod = fillMethod;
            c.fillAmount = amount;
            c.fillOrigin = fillOrigin;
            c.fillClockwise = fillClockwise;
        }
        return;
    }
    // With a sprite the rectangle stays whole even for linear fills, and the clamped amount
    // travels with the command.
    DrawCommand& c = b.EmitSprite(r, sprite, drawColor());
    c.fill = type;
    c.fillMethod = fillMethod;
    c.fillAmount = amount;
    c.fillOrigin = fillOrigin;
    c.fillClockwise = fillClockwise;
}

}  // namespace engine
