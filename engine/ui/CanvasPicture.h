#pragma once
// Pictures of chosen canvases, or of all a camera sees, drawn apart from the frame (the frame's own
// list is not touched): the field's picture that covers a view move, the location's snapshot. Each draw gives the texture a new picture of the
// current screen's size, so holders of the texture see the latest one.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class Canvas;
class CanvasUpdateRegistry;
struct DrawList;
struct ScreenState;

class CanvasPicture {
public:
    using Filter = std::function<bool(const Canvas*)>;

    // A transparent texture of the current screen's size.
    static TexturePtr MakeScreenTexture(const std::string& name);
    // Draws the canvases `filter` picks (none when empty), laid out as now, over the texture's
    // picture, or over `clear` when given. False (and a log line) when nothing could be drawn.
    static bool Draw(Texture& texture, const Filter& filter, const Color* clear);
    // What `camera` draws: its world (with its clear colour) and its canvases.
    static bool DrawCamera(Texture& texture, Camera* camera, const Color* clear);
    // The same at `width` x `height` pixels (a picture larger than the screen): the screen is laid
    // out at that size for the picture and at its own size again after it.
    static bool DrawCameraAt(Texture& texture, Camera* camera, int width, int height, const Color* clear);

private:
    using Build = std::function<void(CanvasUpdateRegistry&, DrawList&, const ScreenState&)>;
    static bool Render(Texture& texture, const Color* clear, const Build& build);
};

}  // namespace engine
