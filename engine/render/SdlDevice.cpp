#include "engine/render/SdlDevice.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr uint64_t kUnusedFrames = 180;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }
}  // namespace

SdlDevice::~SdlDevice() {
    for (auto& [key, e] : _textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

void SdlDevice::Begin(int, int, const Color& clear) {
    ++_frame;
    _hasClip = false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(_renderer);
}

void SdlDevice::SetClip(const PixelRect* clip) {
    _hasClip = clip != nullptr;
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    _clip = *clip;
    // SDL reads an empty clip rect as "no clip": keep a one-pixel clip off screen instead.
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    if (clip->empty()) r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlDevice::FillRect(const PixelRect& rect, const Color& color) {
    if (rect.empty() || color.a <= 0) return;
    SDL_SetRenderDrawBlendMode(_renderer, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRect(_renderer, &r);
}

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
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(tint.a));
    const SDL_Rect s{src.x, src.y, src.w, src.h};
    if (rotation == 0) {
        const PixelRect snapped = PixelRect::Snap(dst);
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
                const float sx = src.w / dst.width, sy = src.h / dst.height;
                const int x0 = static_cast<int>(std::floor(src.x + (visible.x - dst.x) * sx));
                const int y0 = static_cast<int>(std::floor(src.y + (visible.y - dst.y) * sy));
                const int x1 = static_cast<int>(std::ceil(src.x + (visible.right() - dst.x) * sx));
                const int y1 = static_cast<int>(std::ceil(src.y + (visible.bottom() - dst.y) * sy));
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
    const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
    SDL_RenderCopyExF(_renderer, texture, &s, &d, rotation, &centre, SDL_FLIP_NONE);
}

void SdlDevice::End() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.image.expired() || _frame - it->second.lastFrame > kUnusedFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
