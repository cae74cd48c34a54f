#pragma once
// The headless back-end: takes every call and draws nothing.
#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice : public IRenderDevice {
public:
    void Begin(int, int, const Color&) override {}
    void SetClip(const PixelRect*) override {}
    void FillRect(const PixelRect&, const Color&) override {}
    void DrawImage(const std::shared_ptr<const Bitmap>&, const PixelRect&, const Rect&, const Color&, float,
                   Vector2) override {}
    void End() override {}
};

}  // namespace engine
