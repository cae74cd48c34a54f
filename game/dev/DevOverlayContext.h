#pragma once
// The developer overlay's immediate-mode context: its own drawing space of 400 x 600 units
// stretched over the screen, the pointer input it takes before the game's UI sees it, and the
// picture of each pass appended to the frame's draw list. Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "game/dev/DevOverlayRasterizer.h"

struct ImGuiContext;

namespace game {

class DevOverlayContext {
public:
    DevOverlayContext(float nativeWidth, float nativeHeight);
    ~DevOverlayContext();
    DevOverlayContext(const DevOverlayContext&) = delete;
    DevOverlayContext& operator=(const DevOverlayContext&) = delete;

    // Font size in overlay units; the atlas is made for the screen's scale.
    void SetFontSize(float size) { _fontSize = size; }
    // Makes the overlay's context the library's current one.
    void MakeCurrent();
    void BeginFrame(float deltaTime);
    // After a pass that threw: closes what it left open.
    void Recover();
    void EndFrame();
    // Drops the picture (an inactive overlay draws nothing).
    void Clear();

    // Screen pixels to overlay units and back.
    engine::Vector2 ToOverlay(engine::Vector2 screen) const;
    engine::Vector2 ToScreen(engine::Vector2 overlay) const;
    engine::Vector2 Scale() const;
    // Whether an overlay window of the last pass covers the overlay point.
    bool Covers(engine::Vector2 overlay) const;
    // Whether the pointer input is the overlay's (and so never the game's).
    bool Take(const engine::PointerInput& input);
    // Whether the last pass drew a picture.
    bool HasPicture() const { return !_spriteName.empty(); }

private:
    void EnsureFont();
    void ApplyInput();
    void AppendPicture();

    ImGuiContext* _imgui = nullptr;
    float _nativeWidth, _nativeHeight;
    float _fontSize = 13;
    float _fontScale = 0;
    int _filter = 0;
    bool _drawing = false;
    std::deque<engine::PointerInput> _pending;
    std::vector<int> _captured;
    engine::Vector2 _mouse{-1, -1};
    bool _mouseDown = false;
    float _wheel = 0;
    std::vector<engine::Rect> _windows;
    DevOverlayRasterizer _rasterizer;
    std::string _spriteName;
    engine::Vector2 _pictureOrigin;
    engine::Vector2 _pictureSize;
    size_t _lastHash = 0;
};

}  // namespace game
#else
namespace game {
// Release builds draw no overlay: the controller's slot for the context stays empty.
class DevOverlayContext {};
}  // namespace game
#endif
