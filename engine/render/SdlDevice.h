#pragma once
// Draws through an SDL_Renderer: each picture becomes a texture the first time it is drawn and is
// dropped when the picture is gone or has not been drawn for a while. The last frame is kept, so a
// later one can redraw only some areas of it: the software renderer keeps it in the window's own
// pixels; other renderers draw into a texture of the window's pixel format, copied onto the window
// at End.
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
    bool BeginArea(int width, int height, const PixelRect& area, const Color& clear) override;
    void SetClip(const PixelRect* clip) override;
    void FillRect(const PixelRect& rect, const Color& color) override;
    void DrawImage(const std::shared_ptr<const Bitmap>& image, const PixelRect& src, const Rect& dst,
                   const Color& tint, float rotation, Vector2 pivot) override;
    void End() override;

    size_t TextureCount() const { return _textures.size(); }
    // Puts the kept frame onto the window again (it was uncovered); false when there is none.
    bool ShowLast();
    bool HasLast() const { return _lastW > 0; }
    // Forgets every texture and the kept frame (the renderer lost them).
    void Reset();

private:
    struct Entry {
        std::weak_ptr<const Bitmap> image;
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
    };
    enum class Keep { Unknown, Window, Texture, Nothing };
    static Keep KeepOf(SDL_Renderer* renderer);
    SDL_Texture* TextureFor(const std::shared_ptr<const Bitmap>& image);
    void StartFrame();
    // Draws into the frame texture from here on, made at this size first; false when it cannot
    // be had (then frames go straight onto the window and nothing is kept).
    bool DrawIntoTexture(int width, int height);
    void CopyTextureToWindow();

    SDL_Renderer* _renderer;
    std::unordered_map<const Bitmap*, Entry> _textures;
    uint64_t _frame = 0;
    bool _hasClip = false;
    PixelRect _clip;
    Keep _keep = Keep::Unknown;
    SDL_Texture* _frameTexture = nullptr;
    int _lastW = 0, _lastH = 0;  // the kept frame's size; 0: none kept
    bool _drawing = false;       // between Begin or the first BeginArea and End
    bool _onTexture = false;     // drawing into the frame texture
    Color _clear;
};

}  // namespace engine
