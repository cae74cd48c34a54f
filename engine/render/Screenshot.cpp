/*
 * Draws a DrawList into a bitmap through a SoftwareDevice that lives for one call, and optionally
 * saves it as a PNG. SaveScreenshot goes through RenderToImage, which passes a null picture back
 * when the size is refused.
 */
#include "engine/render/Screenshot.h"

#include <SDL2/SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"

namespace engine {
namespace {
constexpr int kMaxSide = 8192;
}

std::shared_ptr<Bitmap> RenderToImage(const DrawList& list, Renderer& renderer) {
    DrawList sized = list;
    // Negating the whole test also catches NaN sizes, which would pass a plain "less than 1"
    // check.
    if (!(sized.screenSize.x >= 1 && sized.screenSize.y >= 1)) sized.screenSize = Vector2(540, 960);
    if (sized.screenSize.x > kMaxSide || sized.screenSize.y > kMaxSide) {
        Log::Error("Screenshot -> RenderToImage -> screen {0} x {1} is too large", sized.screenSize.x,
                   sized.screenSize.y);
        return nullptr;
    }
    SoftwareDevice device;
    // The zeros are not used as a size, since the list's own screen size is set by now.
    renderer.Render(sized, device, 0, 0);
    return std::make_shared<Bitmap>(std::move(device.Target()));
}

std::shared_ptr<Bitmap> RenderToImage(const DrawList& list) {
    if (Runtime::HasCurrent()) return RenderToImage(list, Runtime::Current().Service<Renderer>());
    Renderer oneOff;
    return RenderToImage(list, oneOff);
}

bool SaveScreenshot(const DrawList& list, const std::string& path) {
    auto image = RenderToImage(list);
    if (!image) return false;
    if (!image->SavePng(path)) return false;
    Log::Info("Screenshot -> SaveScreenshot -> path = '{0}'", path);
    return true;
}

}  // namespace engine
