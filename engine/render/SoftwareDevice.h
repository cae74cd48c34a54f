#pragma once
// Draws into a picture in memory. Integer blending and fixed sampling rules, so one DrawList gives the
// same pixels on every run: this is what screenshots and their tests use.
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class SoftwareDevice : public IRenderDevice {
public:
    void Begin(int width, int height, const Color& clear) override;
    // The last frame stays in the picture, so a frame can redraw only what changed.
    bool BeginArea(int width, int height, const PixelRect& area, const Color& clear) override;
    void SetClip(const PixelRect* clip) override;
    void FillRect(const PixelRect& rect, const Color& color) override;
    void DrawImage(const std::shared_ptr<const Bitmap>& image, const PixelRect& src, const Rect& dst,
                   const Color& tint, float rotation, Vector2 pivot) override;
    void End() override {}

    const Bitmap& Target() const { return _target; }
    Bitmap& Target() { return _target; }

private:
    void Blit(const Bitmap& image, const PixelRect& src, int dx, int dy, uint32_t tint);
    void Stretch(const Bitmap& image, const PixelRect& src, const Rect& dst, uint32_t tint);
    void Rotated(const Bitmap& image, const PixelRect& src, const Rect& dst, uint32_t tint, float rotation,
                 Vector2 pivot);

    Bitmap _target;
    PixelRect _clip;
    std::vector<uint32_t> _line;
};

}  // namespace engine
