#pragma once
// Pictures of chosen canvases, drawn apart from the frame (the frame's own list is not touched):
// the field's picture that covers a view move. Each draw gives the texture a new picture of the
// current screen's size, so holders of the texture see the latest one.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class Canvas;

class CanvasPicture {
public:
    using Filter = std::function<bool(const Canvas*)>;

    // A transparent texture of the current screen's size.
    static TexturePtr MakeScreenTexture(const std::string& name);
    // Draws the canvases `filter` picks (none when empty), laid out as now, over the texture's
    // picture, or over `clear` when given. False (and a log line) when nothing could be drawn.
    static bool Draw(Texture& texture, const Filter& filter, const Color* clear);
    // The canvases `camera` draws.
    static bool DrawCamera(Texture& texture, const Camera* camera, const Color* clear);
};

}  // namespace engine
