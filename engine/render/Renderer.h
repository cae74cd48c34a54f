#pragma once
// The drawing code every back-end shares: turns the frame's DrawList into device calls (fills, pictures,
// clips). Shapes, sprites and text runs are made once into pictures and cached, so a steady frame is
// only copies. Held in the runtime's registry: runtime.Service<engine::Renderer>().
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShapeCache.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/TextEngine.h"

namespace engine {

class Runtime;

class Renderer {
public:
    // Canvas the catalogue's lengths refer to.
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

    Renderer() = default;
    // Fonts and the catalogue come from `assetsDir` (empty: the current runtime's assets folder, else
    // the source tree's). Call before the first draw to choose; otherwise the first draw sets up.
    void Setup(const std::string& assetsDir);
    void Setup(const std::string& assetsDir, const FontPaths& fonts);

    // A whole frame: Begin (the list's screen size, else width x height), the commands, End.
    void Render(const DrawList& list, IRenderDevice& device, int width, int height);
    // A frame over the device's last one that redraws only `areas` (what DrawListDiff found): each
    // area cleared and drawn under its own clip. A whole frame when the device holds no last frame
    // of that size or an area is the whole frame; nothing at all for no areas.
    void RenderAreas(const DrawList& list, IRenderDevice& device, int width, int height,
                     const std::vector<PixelRect>& areas);
    // The commands only, into a frame the caller began.
    void Draw(const DrawList& list, IRenderDevice& device);

    // Every pixel `command` may change, before clips; empty for one that draws nothing. A kind this
    // does not know answers the whole frame, so a new kind of command is never left stale on screen.
    PixelRect Bounds(const DrawCommand& command);
    // The size a list is drawn at: its own screen size when it has one, else width x height.
    static void FrameSize(const DrawList& list, int& width, int& height);
    // Rises whenever the fonts and the catalogue are set up again: frames drawn before may differ.
    uint64_t Generation() {
        EnsureReady();
        return _generation;
    }

    TextEngine& Text();
    std::shared_ptr<TextEngine> TextShared();
    SpriteCatalog& Catalog();
    ShapeCache& Shapes() { return _shapes; }

    // A sprite at `w` x `h` pixels, its lengths scaled by `scale` (screen pixels per reference pixel).
    std::shared_ptr<const Bitmap> SpriteImage(const SpriteDef& def, int w, int h, float scale);
    // Screen pixels per reference pixel, as a canvas scaler matching width and height halfway does it.
    static float ReferenceScale(float width, float height);

private:
    void EnsureReady();
    void DrawCommands(const DrawList& list, IRenderDevice& device);
    // False when the frame is not cut (no area, no clip pushed).
    bool CurrentClip(PixelRect& clip) const;
    bool MayTouchArea(const DrawCommand& c);
    // Calls `piece(image, segment, dst)` for each picture a text command draws, where DrawText puts it.
    template <class Piece>
    void ForEachTextPiece(const DrawCommand& c, Piece&& piece);
    void DrawRect(const DrawCommand& c, IRenderDevice& device, float radius);
    void DrawSprite(const DrawCommand& c, IRenderDevice& device);
    void DrawText(const DrawCommand& c, IRenderDevice& device);
    bool DrawSliced(const std::shared_ptr<const Bitmap>& image, const SliceBorders& b, const PixelRect& dst,
                    const Color& tint, IRenderDevice& device);
    void ApplyClip(IRenderDevice& device);

    std::string _assetsDir;
    bool _ready = false;
    std::shared_ptr<TextEngine> _text;
    SpriteCatalog _catalog;
    ShapeCache _shapes;
    // Cache budgets (sprites here, text runs and shapes in their owners) stay well inside the
    // windowed memory budget; a steady screen uses a few megabytes.
    ImageCache _sprites{24u << 20};
    // Cache keys are written into these reused strings, so warm frames do not allocate for them.
    template <class... Args>
    static void FormatKey(std::string& out, fmt::format_string<Args...> format, Args&&... args) {
        char buffer[256];
        const auto written = fmt::format_to_n(buffer, sizeof(buffer), format, std::forward<Args>(args)...);
        if (written.size <= sizeof(buffer)) out.assign(buffer, written.size);
        else out = fmt::format(format, std::forward<Args>(args)...);
    }
    std::string _spriteKey;
    std::string _fillKey;
    std::vector<PixelRect> _clips;
    const PixelRect* _area = nullptr;  // RenderAreas: the area being redrawn
    uint64_t _generation = 0;
    float _scale = 0.5f;
    int _frameWidth = 540, _frameHeight = 960;
    bool _reportedInsane = false;
};

// Puts the renderer's text measurer into runtime.Service<engine::TextMeasurerService>() so layout measures
// real text. False (and the UI keeps its own estimate) when no text font can be found.
bool InstallTextMeasurer(Runtime& runtime);
// Lets the UI size images natively from the sprite catalogue.
void InstallSpriteSizes(Runtime& runtime);

}  // namespace engine
