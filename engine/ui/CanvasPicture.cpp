/*
 * Renders canvases or a camera's view into a texture with a software device, apart from the frame.
 * The public draws differ only in the function that fills the draw list; the shared path lays out
 * the UI, builds that list, paints it over the old picture or a clear colour, and replaces the
 * texture's content. Layout runs on the live canvases, so their rectangles are updated as a side
 * effect.
 */
#include "engine/ui/CanvasPicture.h"

#include <memory>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {
namespace {

// Longest side, in pixels, that a picture may have.
constexpr int kMaxSide = 8192;

bool UsableScreen(const ScreenState& screen) {
    return screen.width > 0 && screen.height > 0 && screen.width <= kMaxSide && screen.height <= kMaxSide;
}

}  // namespace

// Without a runtime or a usable screen size the texture still exists, with a 0x0 bitmap.
TexturePtr CanvasPicture::MakeScreenTexture(const std::string& name) {
    int width = 0, height = 0;
    if (Runtime::HasCurrent()) {
        const auto& screen = Runtime::Current().Service<ScreenState>();
        if (UsableScreen(screen)) {
            width = screen.width;
            height = screen.height;
        }
    }
    return std::make_shared<Texture>(std::make_shared<Bitmap>(width, height), name);
}

bool CanvasPicture::Draw(Texture& texture, const Filter& filter, const Color* clear) {
    return Render(texture, clear, [&filter](CanvasUpdateRegistry& registry, DrawList& list, const ScreenState& screen) {
        registry.BuildDrawList(list, screen, filter);
    });
}

bool CanvasPicture::DrawCamera(Texture& texture, Camera* camera, const Color* clear) {
    if (!camera) {
        Log::Warning("CanvasPicture -> DrawCamera -> no camera");
        return false;
    }
    return Render(texture, clear, [camera](CanvasUpdateRegistry& registry, DrawList& list, const ScreenState& screen) {
        registry.BuildCameraDrawList(list, screen, camera);
    });
}

// The canvases read the shared screen state, so it is resized for the draw and put back whether or
// not the draw succeeded.
bool CanvasPicture::DrawCameraAt(Texture& texture, Camera* camera, int width, int height, const Color* clear) {
    if (!Runtime::HasCurrent()) {
        Log::Error("CanvasPicture -> DrawCameraAt -> no runtime");
        return false;
    }
    ScreenState& screen = Runtime::Current().Service<ScreenState>();
    // A copy, not a reference: it must keep the old values through the resize.
    const ScreenState saved = screen;
    screen.Resize(width, height);
    const bool drawn = DrawCamera(texture, camera, clear);
    screen = saved;
    // The draw left the rectangles fitted to the temporary size; this pass fits them to the
    // restored one.
    CanvasUpdateRegistry::Instance().PerformLayout();
    return drawn;
}

bool CanvasPicture::Render(Texture& texture, const Color* clear, const Build& build) {
    if (!Runtime::HasCurrent()) {
        Log::Error("CanvasPicture -> Draw -> no runtime");
        return false;
    }
    Runtime& runtime = Runtime::Current();
    const ScreenState& screen = runtime.Service<ScreenState>();
    if (!UsableScreen(screen)) {
        Log::Error("CanvasPicture -> Draw -> unusable screen {0} x {1}", screen.width, screen.height);
        return false;
    }
    auto& registry = CanvasUpdateRegistry::Instance();
    // Must come before the build, which draws from the canvas order that this pass refreshes.
    registry.PerformLayout();  // rectangles as the next frame would show them
    DrawList list;
    build(registry, list, screen);

    SoftwareDevice device;
    device.Begin(screen.width, screen.height, clear ? *clear : Color{0, 0, 0, 0});
    const std::shared_ptr<const Bitmap>& old = texture.image();
    // The previous picture is stretched over the whole target, so it still fills it when the
    // screen size has changed since.
    if (!clear && old && !old->empty())
        device.DrawImage(old, PixelRect{0, 0, old->width(), old->height()},
                         Rect(0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)),
                         Color{1, 1, 1, 1}, 0, Vector2{0, 0});
    runtime.Service<Renderer>().Draw(list, device);
    device.End();
    // Assigned into the caller's texture object under its old name, so shared holders see the new
    // picture.
    texture = Texture(std::make_shared<Bitmap>(std::move(device.Target())), texture.name());
    return true;
}

}  // namespace engine
