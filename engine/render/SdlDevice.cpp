/*
 * Draws frames through an SDL_Renderer and keeps the last one where the renderer allows it. Begin
 * starts a whole frame and settles, on first use, where frames are kept; BeginArea reopens the
 * kept frame to redraw a part, and refuses when there is none of that size. Fills and pictures
 * then go to the current target, either the window or the frame texture, until End copies the
 * texture to the window and drops stale picture textures. A kept width of 0 is the shared sign
 * that the next frame must be drawn whole.
 */
#include "engine/render/SdlDevice.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Counted in started frames, not in time: about three seconds at 60 frames a second.
constexpr uint64_t kUnusedFrames = 180;

// Clamps first, so out-of-range colours cannot wrap around in the byte; 0.5 gives 127.5, which
// rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }
}  // namespace

SdlDevice::~SdlDevice() { Reset(); }

// The destructor runs this too, so the SDL_Renderer must still exist while textures are held.
// Zeroing the kept size makes BeginArea refuse until a Begin has drawn a whole frame.
void SdlDevice::Reset() {
    for (auto& [key, e] : _textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
    _textures.clear();
    if (_frameTexture) SDL_DestroyTexture(_frameTexture);
    _frameTexture = nullptr;
    _lastW = _lastH = 0;
    _onTexture = false;
}

SdlDevice::Keep SdlDevice::KeepOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return Keep::Nothing;
    // The software renderer draws into the window's own pixels, which stay as they are between
    // presents; the others may hand back any picture after a present.
    if (info.flags & SDL_RENDERER_SOFTWARE) return Keep::Window;
    return (info.flags & SDL_RENDERER_TARGETTEXTURE) ? Keep::Texture : Keep::Nothing;
}

// Several BeginArea calls before one End count as a single frame, which keeps the texture ages in
// step with real frames.
void SdlDevice::StartFrame() {
    if (_drawing) return;
    _drawing = true;
    ++_frame;
}

bool SdlDevice::DrawIntoTexture(int width, int height) {
    if (_frameTexture) {
        int w = 0, h = 0;
        SDL_QueryTexture(_frameTexture, nullptr, nullptr, &w, &h);
        if (w != width || h != height) {
            SDL_DestroyTexture(_frameTexture);
            _frameTexture = nullptr;
        }
    }
    if (!_frameTexture) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(_renderer, &info);
        // The window's format when the renderer has it, so blending rounds as it does on the window.
        SDL_Window* window = SDL_RenderGetWindow(_renderer);
        const Uint32 windowFormat = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        Uint32 format = info.num_texture_formats > 0 ? info.texture_formats[0] : Uint32{SDL_PIXELFORMAT_ARGB8888};
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == windowFormat) format = windowFormat;
        _frameTexture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!_frameTexture) {
            Log::Warning("SdlDevice -> DrawIntoTexture -> no frame texture, every frame is drawn whole: {0}",
                         SDL_GetError());
            // Remembered, so later frames go straight to the window without trying to create the
            // texture again.
            _keep = Keep::Nothing;
            return false;
        }
        // The copy onto the window has to replace its pixels; blending would let the old picture
        // show through wherever the frame's alpha is below 1.
        SDL_SetTextureBlendMode(_frameTexture, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(_renderer, _frameTexture) != 0) return false;
    _onTexture = true;
    return true;
}

void SdlDevice::CopyTextureToWindow() {
    // The target is switched before the clip is lifted, because the clip to remove here is the
    // window's; left in place it would cut the copy.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    if (outW != _lastW || outH != _lastH) {
        // A frame smaller than the window: the rest shows the clear colour, as a whole frame did.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, Byte(_clear.r), Byte(_clear.g), Byte(_clear.b), Byte(_clear.a));
        SDL_RenderClear(_renderer);
    }
    const SDL_Rect whole{0, 0, _lastW, _lastH};
    SDL_RenderCopy(_renderer, _frameTexture, nullptr, &whole);
}

// With Keep::Window the pixels are still in the window, so there is nothing to copy. Presenting is
// left to the caller.
bool SdlDevice::ShowLast() {
    if (_lastW <= 0) return false;
    if (_keep == Keep::Texture) CopyTextureToWindow();
    return true;
}

void SdlDevice::Begin(int width, int height, const Color& clear) {
    StartFrame();
    _hasClip = false;
    _clear = clear;
    if (_keep == Keep::Unknown) _keep = KeepOf(_renderer);
    // DrawIntoTexture may fail here, and then the frame goes to the window and the kept size
    // becomes 0, so the next BeginArea returns false.
    const bool kept = _keep == Keep::Window || (_keep == Keep::Texture && DrawIntoTexture(width, height));
    if (!_onTexture) SDL_SetRenderTarget(_renderer, nullptr);
    _lastW = kept ? width : 0;
    _lastH = kept ? height : 0;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(_renderer);
}

bool SdlDevice::BeginArea(int width, int height, const PixelRect& area, const Color& clear) {
    if (_lastW <= 0 || _lastW != width || _lastH != height) return false;
    // Only the first area of a frame switches the target and counts the frame; later areas carry
    // on in the same one.
    if (!_drawing) {
        if (_keep == Keep::Texture && (SDL_SetRenderTarget(_renderer, _frameTexture) != 0)) return false;
        _onTexture = _keep == Keep::Texture;
        StartFrame();
    }
    _clear = clear;
    SetClip(&area);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    // A filled rectangle and not SDL_RenderClear, which ignores the clip and would wipe the rest
    // of the kept frame. With blending off, even a translucent clear colour replaces the old
    // pixels.
    SDL_RenderFillRect(_renderer, &r);
    return true;
}

void SdlDevice::SetClip(const PixelRect* clip) {
    _hasClip = clip != nullptr;
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Kept for DrawImage, which cuts stretched copies against it by hand.
    _clip = *clip;
    // SDL reads an empty clip rect as "no clip": keep a one-pixel clip off screen instead.
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    if (clip->empty()) r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlDevice::FillRect(const PixelRect& rect, const Color& color) {
    if (rect.empty() || color.a <= 0) return;
    // An opaque fill simply overwrites, so blending is only turned on when alpha is below 1.
    SDL_SetRenderDrawBlendMode(_renderer, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRect(_renderer, &r);
}

// Textures are keyed by the picture's address and hold it weakly, so the cache does not keep
// pictures alive. Each hit stamps the current frame, which is what End measures age from. Null
// when the surface or the texture cannot be made.
SDL_Texture* SdlDevice::TextureFor(const std::shared_ptr<const Bitmap>& image) {
    auto it = _textures.find(image.get());
    if (it != _textures.end()) {
        // Same address but another picture: the old one was freed and its memory reused.
        if (it->second.image.lock() == image) {
            it->second.lastFrame = _frame;
            return it->second.texture;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        _textures.erase(it);
    }
    SDL_Surface* surface = image->ToSurface();
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("SdlDevice -> TextureFor -> {0}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _textures[image.get()] = Entry{image, texture, _frame};
    return texture;
}

void SdlDevice::DrawImage(const std::shared_ptr<const Bitmap>& image, const PixelRect& src, const Rect& dst,
                          const Color& tint, float rotation, Vector2 pivot) {
    if (!image || image->empty() || src.empty() || dst.width <= 0 || dst.height <= 0 || tint.a <= 0) return;
    SDL_Texture* texture = TextureFor(image);
    if (!texture) return;
    // The tint is state on the texture, which all draws of the same picture share, so it is set
    // again before each copy.
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(tint.a));
    const SDL_Rect s{src.x, src.y, src.w, src.h};
    if (rotation == 0) {
        const PixelRect snapped = PixelRect::Snap(dst);
        // At its natural size a picture is copied pixel for pixel to whole positions, which avoids
        // resampling blur.
        if (snapped.w == src.w && snapped.h == src.h) {
            const SDL_Rect d{snapped.x, snapped.y, snapped.w, snapped.h};
            SDL_RenderCopy(_renderer, texture, &s, &d);
            return;
        }
        // A stretched copy that the clip cuts is cut here: SDL's software renderer rounds the cut source
        // of a thin slice (one pixel stretched across a panel) down to nothing and draws no pixels.
        if (_hasClip) {
            const PixelRect visible = PixelRect::Intersect(snapped, _clip);
            if (visible.empty()) return;
            if (!(visible == snapped)) {
                // Source pixels per screen pixel. For a source 1 pixel wide at x = 0, stretched
                // over 100 from x = 0 and visible from 40 to 60, sx is 0.01; the edges 0.4 and 0.6
                // round outwards to 0 and 1, so one source pixel is still drawn.
                const float sx = src.w / dst.width, sy = src.h / dst.height;
                const int x0 = static_cast<int>(std::floor(src.x + (visible.x - dst.x) * sx));
                const int y0 = static_cast<int>(std::floor(src.y + (visible.y - dst.y) * sy));
                const int x1 = static_cast<int>(std::ceil(src.x + (visible.right() - dst.x) * sx));
                const int y1 = static_cast<int>(std::ceil(src.y + (visible.bottom() - dst.y) * sy));
                // The visible area comes from the snapped rectangle but the scale from the
                // unsnapped one, so the edges can land just outside src. Clamping keeps
                // neighbouring pixels of the same picture out.
                const SDL_Rect cut{std::max(x0, src.x), std::max(y0, src.y),
                                   std::min(x1, src.right()) - std::max(x0, src.x),
                                   std::min(y1, src.bottom()) - std::max(y0, src.y)};
                if (cut.w <= 0 || cut.h <= 0) return;
                const SDL_Rect d{visible.x, visible.y, visible.w, visible.h};
                SDL_RenderCopy(_renderer, texture, &cut, &d);
                return;
            }
        }
        const SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
        SDL_RenderCopyF(_renderer, texture, &s, &d);
        return;
    }
    const SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    // SDL wants the centre relative to the destination's corner, while pivot is in the same space
    // as dst: pivot x 110 with dst x 100 gives 10.
    const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
    SDL_RenderCopyExF(_renderer, texture, &s, &d, rotation, &centre, SDL_FLIP_NONE);
}

void SdlDevice::End() {
    if (_onTexture) {
        // Cleared before the copy, which puts the target back to the window, so the next Begin
        // does not take the texture for the current target.
        _onTexture = false;
        CopyTextureToWindow();
    }
    _drawing = false;
    _hasClip = false;
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A texture last drawn in frame 20 survives the End of frame 200 and goes at the End of
        // frame 201, when the difference is 181. One whose picture has been freed goes at once.
        if (it->second.image.expired() || _frame - it->second.lastFrame > kUnusedFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
