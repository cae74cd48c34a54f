#pragma once
// A picture in memory: premultiplied RGBA, one 32-bit word a pixel packed as SDL_PIXELFORMAT_ABGR8888
// (red in the low byte). Shared images are never changed after they are made, so back-ends may key
// their textures by the image's address.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct Color;

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);  // transparent

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width <= 0 || _height <= 0; }
    uint32_t* data() { return _pixels.data(); }
    const uint32_t* data() const { return _pixels.data(); }
    uint32_t* row(int y) { return _pixels.data() + static_cast<size_t>(y) * _width; }
    const uint32_t* row(int y) const { return _pixels.data() + static_cast<size_t>(y) * _width; }
    uint32_t at(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    size_t bytes() const { return _pixels.size() * sizeof(uint32_t); }
    void Fill(uint32_t pixel);

    // Copies any SDL surface (straight alpha), premultiplying on the way in. Null surface: empty image.
    static std::shared_ptr<Bitmap> FromSurface(SDL_Surface* surface);
    // A straight-alpha RGBA32 copy (for PNG files and textures); the caller frees it. Null on failure.
    SDL_Surface* ToSurface() const;
    // Loads a PNG (or any format the image library reads); null when it cannot.
    static std::shared_ptr<Bitmap> LoadFile(const std::string& path);
    // Writes a PNG; false (and a log line) when it cannot.
    bool SavePng(const std::string& path) const;

    // Resampled with a tent filter that widens when shrinking, so a 109 px emoji bitmap comes out
    // clean at 40 px (no aliasing) and a small picture grows smoothly.
    std::shared_ptr<Bitmap> Resized(int width, int height) const;

    static constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        return r | (g << 8) | (b << 16) | (a << 24);
    }
    static constexpr uint32_t R(uint32_t p) { return p & 0xff; }
    static constexpr uint32_t G(uint32_t p) { return (p >> 8) & 0xff; }
    static constexpr uint32_t B(uint32_t p) { return (p >> 16) & 0xff; }
    static constexpr uint32_t A(uint32_t p) { return p >> 24; }
    // A colour (straight, 0..1) as a premultiplied pixel.
    static uint32_t Premultiplied(const Color& c);

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint32_t> _pixels;
};

}  // namespace engine
