#pragma once
// Draws the developer overlay's triangle lists into a picture, so the overlay goes through the
// renderer like any other picture (and screenshots show it). Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

struct ImDrawData;

namespace game {

class DevOverlayRasterizer {
public:
    // The font atlas as alpha values, `width` x `height`.
    void SetAtlas(const unsigned char* alpha, int width, int height);
    // Draws `data` (in overlay units, scaled by `scale` to screen pixels) into a picture covering
    // only what was drawn; `origin` is where the picture's top-left corner sits on the screen. Null
    // when nothing was drawn.
    std::shared_ptr<engine::Bitmap> Draw(const ImDrawData& data, engine::Vector2 scale, int screenWidth,
                                         int screenHeight, engine::Vector2& origin);

private:
    struct Vertex {
        float x, y, u, v;
        uint32_t color;
    };
    struct Clip {
        int x0, y0, x1, y1;
    };
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Clip& clip);
    bool Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Clip& clip);
    uint32_t Shade(uint32_t color, float u, float v) const;
    void Blend(int x, int y, uint32_t premultiplied);

    std::vector<unsigned char> _atlas;
    int _atlasWidth = 0, _atlasHeight = 0;
    engine::Bitmap* _target = nullptr;
    int _ox = 0, _oy = 0;
};

}  // namespace game
#endif
