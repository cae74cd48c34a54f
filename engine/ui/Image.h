#pragma once
// A sprite from the sprite catalogue, or a plain colour rectangle when no sprite is set. Simple,
// sliced, tiled or filled (fill method, origin, amount, direction), optionally keeping the sprite's
// aspect. Sprite sizes come from the SpriteSizeService provider when the render layer set one.
//
// Fill origins: horizontal 0 left / 1 right; vertical 0 bottom / 1 top;
// radial 90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; radial 180: 0 bottom, 1 left,
// 2 top, 3 right; radial 360: 0 bottom, 1 right, 2 top, 3 left.
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Image : public ClonableComponent<Image, Graphic>, public ILayoutElement {
public:
    std::string sprite;
    ImageFill type = ImageFill::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The sprite's size in pixels; false without a sprite, a provider, or a name it knows.
    bool TryGetSpriteSize(Vector2& size) const;
    // Sizes the rectangle to the sprite; logs and returns false when the size is unknown.
    bool SetNativeSize();

    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredWidth() const override;
    float preferredHeight() const override;
    bool IsLayoutActive() const override { return enabled() && !IsDestroyed(); }

    void OnPopulateDraw(DrawBuilder& builder, const Rect& rect) override;

protected:
    void RegisterParts(RectTransform::Parts& parts, bool on) override;
};

}  // namespace engine
