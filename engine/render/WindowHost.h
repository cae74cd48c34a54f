#pragma once
// The SDL window: a portrait window (540 x 960 unless asked otherwise), resizable. Pumps mouse, touch,
// keys and window events into the runtime, shows the runtime's DrawList each frame through the shared
// renderer and an SDL_Renderer, and holds the target frame rate. A frame redraws and shows only the
// areas where its list differs from the last one shown (DrawListDiff), and a frame like the last is
// neither drawn nor shown: an idle screen costs the frame's logic and little more.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/FrameHost.h"
#include "engine/core/Input.h"
#include "engine/render/DrawListDiff.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlDevice;

class WindowHost : public IFrameHost {
public:
    // Null (and a log line) when no display or renderer can be had.
    static std::unique_ptr<WindowHost> Create(const HostOptions& options);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    bool PumpEvents(Runtime& runtime) override;
    void Present(Runtime& runtime) override;
    void Pace(Runtime& runtime) override;

    // One SDL event into the runtime; false once the window was closed.
    bool HandleEvent(Runtime& runtime, const SDL_Event& event);
    static KeyCode MapKey(int32_t sdlKey);
    SDL_Window* Window() const { return _window; }
    SDL_Renderer* SdlRenderer() const { return _renderer; }
    // The next Present draws the whole frame.
    void RedrawAll() { _diff.Invalidate(); }

    // How the frames given to Present were shown.
    struct PresentCounts {
        uint64_t whole = 0;      // drawn whole
        uint64_t areas = 0;      // only the areas that changed redrawn
        uint64_t unchanged = 0;  // like the last one: neither drawn nor shown
    };
    const PresentCounts& Counts() const { return _counts; }

private:
    WindowHost() = default;
    void UpdateScreen(Runtime& runtime);
    Vector2 WindowToPixels(float x, float y) const;
    int FingerId(int64_t finger, bool allocate);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlDevice> _device;
    DrawListDiff _diff;
    const DrawList _noList;  // shown while the runtime has no draw list
    PresentCounts _counts;
    bool _exposed = false;  // the window was uncovered: show the kept frame again
    int _pixelsW = 0, _pixelsH = 0;  // renderer output
    int _windowW = 0, _windowH = 0;  // window coordinates (differ on high-density screens)
    std::map<int64_t, int> _fingers;
    bool _closed = false;
    bool _minimized = false;
    std::chrono::steady_clock::time_point _nextFrame{};
};

}  // namespace engine
