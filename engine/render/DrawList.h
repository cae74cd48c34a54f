#pragma once
// What the UI hands the renderer each frame: a flat list of commands in screen pixels
// (origin top-left, y down). Back-ends (SDL window, software offscreen, headless) consume it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class DrawKind {
    Rect,      // a filled rectangle in `color` (corner radius `radius`, anti-aliased)
    Sprite,    // a named sprite from the sprite catalogue, tinted by `color`
    Text,      // `text` in `fontSize` px, `color`, aligned inside `rect`
    PushClip,  // clip everything until the matching PopClip to `rect` (intersected with the outer clip)
    PopClip,
};

enum class ImageFill { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct TextStyle {
    float fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.f;
    // Pixels per unit of a rich-text <size=N> tag: the canvas scale when fontSize is already in screen pixels.
    float sizeScale = 1.f;
    bool truncate = false;  // lines below the rect's bottom are not drawn
    bool richText = true;   // false: tags are plain characters
    bool operator==(const TextStyle&) const = default;
};

struct DrawCommand {
    DrawKind kind = DrawKind::Rect;
    Rect rect;             // screen pixels, y down
    Color color;           // tint (alpha already multiplied by canvas-group alpha)
    float radius = 0;      // corner radius for Rect
    float rotation = 0;    // degrees clockwise on screen, about the rect's centre
    std::string sprite;    // Sprite: catalogue name
    ImageFill fill = ImageFill::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // Filled: 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;  // Filled radial: the direction the fill grows
    std::string text;      // Text: UTF-8, may hold the rich-text subset <b>, <color=#rrggbb>, <size=N>
    TextStyle style;
    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    Vector2 screenSize;  // pixels
    Color clearColor{0.08f, 0.09f, 0.12f, 1};
    void Clear() { commands.clear(); }
};

// Text metrics for layout; the render layer provides one (it works without a window).
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Size in pixels of `text` laid out with `style`, wrapped at `maxWidth` when wrap is on (<= 0: no limit).
    virtual Vector2 Measure(const std::string& text, const TextStyle& style, float maxWidth) = 0;
};

// Where the runtime keeps its measurer: runtime.Service<engine::TextMeasurerService>().measurer, null until
// the render layer installs one (engine::InstallTextMeasurer in engine/render/Renderer.h).
struct TextMeasurerService {
    std::shared_ptr<ITextMeasurer> measurer;
};

// Pixel sizes of catalogue sprites (for SetNativeSize and aspect keeping).
class ISpriteSizeProvider {
public:
    virtual ~ISpriteSizeProvider() = default;
    // False for a name the catalogue does not know.
    virtual bool TryGetSpriteSize(const std::string& sprite, Vector2& size) = 0;
};

// Where the runtime keeps its sprite sizes: runtime.Service<engine::SpriteSizeService>().provider, null
// until the render layer installs one (the UI then knows no sprite sizes).
struct SpriteSizeService {
    std::shared_ptr<ISpriteSizeProvider> provider;
};

}  // namespace engine
