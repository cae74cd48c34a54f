#pragma once
// Draws through an SDL_Renderer: each picture becomes a texture the first time it is drawn and is
// dropped when the picture is gone or has not been drawn for a while.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlDevice : public IRenderDevice {
public:
    explicit SdlDevice(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    void Begin(int width, int height, const Color& clear) override;
    void SetClip(const PixelRect* clip) override;
    void FillRect(const PixelRect& rect, const Color& color) override;
    void DrawImage(const std::shared_ptr<const Bitmap>& image, const PixelRect& src, const Rect& dst,
                   const Color& tint, float rotation, Vector2 pivot) override;
    void End() override;

    size_t TextureCount() const { return _textures.size(); }

private:
    struct Entry {
        std::weak_ptr<const Bitmap> image;
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
    };
    SDL_Texture* TextureFor(const std::shared_ptr<const Bitmap>& image);

    SDL_Renderer* _renderer;
    std::unordered_map<const Bitmap*, Entry> _textures;
    uint64_t _frame = 0;
    bool _hasClip = false;
    PixelRect _clip;
};

}  // namespace engine
