/*
 * Converts pixels between SDL's straight-alpha surfaces and the premultiplied words a Bitmap
 * holds, and resamples them. Files come in through IMG_Load and FromSurface, which multiplies
 * colour by alpha, and go out through ToSurface, which divides it back before IMG_SavePNG writes.
 * Resized stays in premultiplied form throughout and builds its filter weights with Taps, once for
 * each axis. Temporary SDL surfaces are freed by the function that obtained them, except the one
 * ToSurface hands to its caller.
 */
#include "engine/render/Bitmap.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

// One source sample's share in a destination sample; the weights in one list add up to 1, up to
// float rounding.
struct Tap {
    int index;
    float weight;
};

// Weights of a 1-D resample from `src` to `dst` samples: a tent as wide as one source pixel when
// growing, and as wide as one destination pixel (in source units) when shrinking.
std::vector<std::vector<Tap>> Taps(int src, int dst) {
    // Shrinking 4 samples to 2 gives scale 2 and radius 2. Destination 0 has its centre at 1, so
    // samples -1, 0, 1 and 2 weigh 0.25, 0.75, 0.75 and 0.25; divided by their sum of 2 they
    // become 0.125, 0.375, 0.375 and 0.125.
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(dst));
    const float scale = static_cast<float>(src) / static_cast<float>(dst);
    const float radius = std::max(1.f, scale);
    for (int i = 0; i < dst; ++i) {
        // Pixel centres sit at half units, hence the 0.5 here and in the distance below; without
        // it the picture would shift when resized.
        const float centre = (static_cast<float>(i) + 0.5f) * scale;
        int first = static_cast<int>(std::floor(centre - radius - 0.5f));
        int last = static_cast<int>(std::ceil(centre + radius - 0.5f));
        float sum = 0;
        auto& list = taps[static_cast<size_t>(i)];
        for (int j = first; j <= last; ++j) {
            float w = 1.f - std::fabs(static_cast<float>(j) + 0.5f - centre) / radius;
            if (w <= 0) continue;
            // Samples past an edge fold onto the edge pixel, so borders do not fade to
            // transparent. One index may then appear twice in a list, as pixel 0 does in the
            // example above.
            list.push_back({std::clamp(j, 0, src - 1), w});
            sum += w;
        }
        // A list without taps gets the nearest pixel at full weight, which also keeps the division
        // below away from a zero sum.
        if (list.empty()) list.push_back({std::clamp(static_cast<int>(centre), 0, src - 1), 1.f});
        else
            for (auto& t : list) t.weight /= sum;
    }
    return taps;
}

// Clamps before adding the half, so 255 becomes 255.5 and truncates to 255 rather than spilling
// into the next channel when packed.
uint32_t ToByte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 255.f) + 0.5f); }

}  // namespace

// Negative sizes count as 0. The pixel count uses the clamped members, which works because they
// are declared before _pixels.
Bitmap::Bitmap(int width, int height)
    : _width(std::max(0, width)), _height(std::max(0, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0u) {}

void Bitmap::Fill(uint32_t pixel) { std::fill(_pixels.begin(), _pixels.end(), pixel); }

uint32_t Bitmap::Premultiplied(const Color& c) {
    const float a = Mathf::Clamp01(c.a);
    // Colour and alpha round the same way, so no channel ends above alpha: red 1 at alpha 0.5
    // gives 127.5, which rounds to 128 in both.
    return Pack(ToByte(Mathf::Clamp01(c.r) * a * 255.f), ToByte(Mathf::Clamp01(c.g) * a * 255.f),
                ToByte(Mathf::Clamp01(c.b) * a * 255.f), ToByte(a * 255.f));
}

std::shared_ptr<Bitmap> Bitmap::FromSurface(SDL_Surface* surface) {
    auto image = std::make_shared<Bitmap>();
    if (!surface) return image;
    // The conversion makes a new surface, so the caller's is left alone and remains the caller's
    // to free.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) {
        Log::Error("Bitmap -> FromSurface -> {0}", SDL_GetError());
        return image;
    }
    *image = Bitmap(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad them beyond width * 4.
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        uint32_t* out = image->row(y);
        for (int x = 0; x < rgba->w; ++x) {
            const uint32_t p = in[x];
            // Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100. A fully
            // transparent pixel loses its colour and becomes 0.
            const uint32_t a = A(p);
            if (a == 255) out[x] = p;
            else if (a == 0) out[x] = 0;
            else
                out[x] = Pack((R(p) * a + 127) / 255, (G(p) * a + 127) / 255, (B(p) * a + 127) / 255, a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

SDL_Surface* Bitmap::ToSurface() const {
    // SDL gets at least 1x1, so an empty image still yields a surface; the loops then copy nothing
    // into it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, _width), std::max(1, _height), 32,
                                                    SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        Log::Error("Bitmap -> ToSurface -> {0}", SDL_GetError());
        return nullptr;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < _height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        const uint32_t* in = row(y);
        for (int x = 0; x < _width; ++x) {
            const uint32_t p = in[x];
            const uint32_t a = A(p);
            // Alpha 0 is handled apart because the division below would be by zero. The round trip
            // is not exact: 100 at alpha 128 gives 25564 / 128 = 199, where 200 went in. The cap
            // at 255 matters for pixels whose colour exceeds their alpha.
            if (a == 255 || a == 0) out[x] = a == 0 ? 0 : p;
            else
                out[x] = Pack(std::min(255u, (R(p) * 255 + a / 2) / a), std::min(255u, (G(p) * 255 + a / 2) / a),
                              std::min(255u, (B(p) * 255 + a / 2) / a), a);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

std::shared_ptr<Bitmap> Bitmap::LoadFile(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    // FromSurface copies the pixels, so the loaded surface can go right after.
    auto image = FromSurface(s);
    SDL_FreeSurface(s);
    return image;
}

bool Bitmap::SavePng(const std::string& path) const {
    // Checked first, as ToSurface would turn an empty image into a 1x1 picture.
    if (empty()) {
        Log::Error("Bitmap -> SavePng -> path = '{0}' -> the image is empty", path);
        return false;
    }
    SDL_Surface* s = ToSurface();
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Bitmap -> SavePng -> path = '{0}' -> {1}", path, IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::shared_ptr<Bitmap> Bitmap::Resized(int width, int height) const {
    width = std::max(1, width);
    height = std::max(1, height);
    // An empty source gives a transparent picture of the requested size, not null.
    auto out = std::make_shared<Bitmap>(width, height);
    if (empty()) return out;
    if (width == _width && height == _height) {
        out->_pixels = _pixels;
        return out;
    }
    const auto xt = Taps(_width, width);
    const auto yt = Taps(_height, height);
    // Horizontal pass into floats, then vertical; premultiplied values resample without dark fringes.
    std::vector<float> mid(static_cast<size_t>(width) * _height * 4);
    for (int y = 0; y < _height; ++y) {
        const uint32_t* in = row(y);
        float* m = &mid[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (const Tap& t : xt[static_cast<size_t>(x)]) {
                const uint32_t p = in[t.index];
                r += R(p) * t.weight;
                g += G(p) * t.weight;
                b += B(p) * t.weight;
                a += A(p) * t.weight;
            }
            m[x * 4 + 0] = r;
            m[x * 4 + 1] = g;
            m[x * 4 + 2] = b;
            m[x * 4 + 3] = a;
        }
    }
    for (int y = 0; y < height; ++y) {
        uint32_t* o = out->row(y);
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (const Tap& t : yt[static_cast<size_t>(y)]) {
                const float* m = &mid[(static_cast<size_t>(t.index) * width + x) * 4];
                r += m[0] * t.weight;
                g += m[1] * t.weight;
                b += m[2] * t.weight;
                a += m[3] * t.weight;
            }
            const uint32_t ab = ToByte(a);
            // Channels are summed and rounded separately, so colour is capped at alpha to keep the
            // pixel validly premultiplied.
            o[x] = Pack(std::min(ToByte(r), ab), std::min(ToByte(g), ab), std::min(ToByte(b), ab), ab);
        }
    }
    return out;
}

}  // namespace engine
