#include "engine/render/WindowHost.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlDevice.h"

namespace engine {

namespace {

// The graphics driver behind SDL's renderer is unloaded before the leak check at exit, and what it
// kept for the whole run then shows as leaks of no library; kept loaded, its own data still points
// at that memory and nothing is reported. Sanitizer builds only.
void KeepGraphicsDriversLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("/dri/") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(path);
            return 0;
        },
        &drivers);
    for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// The name the current OpenGL context gives its renderer ("" when there is none).
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// An OpenGL renderer whose pixels a software rasteriser makes.
bool DrawnBySoftwareGl(const SDL_RendererInfo& info) {
    if (!info.name || std::string_view(info.name).substr(0, 6) != "opengl") return false;
    const std::string name = GlRendererName();
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}
}  // namespace

std::unique_ptr<IFrameHost> CreateWindowHost(const HostOptions& options) { return WindowHost::Create(options); }

std::unique_ptr<WindowHost> WindowHost::Create(const HostOptions& options) {
    // Touches arrive as touches only; the mouse is the first pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer draws into the window's own pixels. Without this SDL would hand each
    // finished frame to a second, OpenGL renderer to show it, which without a graphics card is a
    // software rasteriser of its own: about twice the CPU of a frame and some 100 MB more memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("WindowHost -> Create -> no display: {0}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WindowHost> host(new WindowHost());
    const int w = options.width > 0 ? options.width : 540, h = options.height > 0 ? options.height : 960;
    host->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!host->_window) {
        Log::Error("WindowHost -> Create -> cannot open a window: {0}", SDL_GetError());
        return nullptr;  // the destructor shuts the video subsystem down again
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    host->_renderer = SDL_CreateRenderer(host->_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    KeepGraphicsDriversLoaded();
    SDL_RendererInfo info{};
    if (host->_renderer) SDL_GetRendererInfo(host->_renderer, &info);
    if (host->_renderer && !std::getenv("SDL_RENDER_DRIVER") && DrawnBySoftwareGl(info)) {
        // OpenGL without a graphics card (a virtual display, a machine without drivers) is a software
        // rasteriser: for the same pixels it takes about ten times the CPU of SDL's own software
        // renderer and some 35 MB more at its peak, so that one draws. SDL_RENDER_DRIVER still picks
        // by hand.
        Log::Info("WindowHost -> Create -> OpenGL is drawn in software here ('{0}'), using the software renderer",
                  GlRendererName());
        SDL_DestroyRenderer(host->_renderer);
        host->_renderer = nullptr;
    }
    if (!host->_renderer) host->_renderer = SDL_CreateRenderer(host->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!host->_renderer) {
        Log::Error("WindowHost -> Create -> no renderer: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_GetRendererInfo(host->_renderer, &info);
    host->_device = std::make_unique<SdlDevice>(host->_renderer);
    SDL_GetRendererOutputSize(host->_renderer, &host->_pixelsW, &host->_pixelsH);
    SDL_GetWindowSize(host->_window, &host->_windowW, &host->_windowH);
    Log::Info("WindowHost -> Create -> window {0} x {1}, renderer '{2}'", host->_pixelsW, host->_pixelsH,
              info.name ? info.name : "?");
    return host;
}

WindowHost::~WindowHost() {
    _device.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last SDL user out also closes what SDL opened on the side (the desktop bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

KeyCode WindowHost::MapKey(int32_t key) {
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F12: return KeyCode::F12;
        case SDLK_TAB: return KeyCode::Tab;
        default: return KeyCode::Other;
    }
}

void WindowHost::UpdateScreen(Runtime& runtime) {
    SDL_GetRendererOutputSize(_renderer, &_pixelsW, &_pixelsH);
    SDL_GetWindowSize(_window, &_windowW, &_windowH);
    auto& screen = runtime.Service<ScreenState>();
    if (_pixelsW > 0 && _pixelsH > 0 && (screen.width != _pixelsW || screen.height != _pixelsH))
        screen.Resize(_pixelsW, _pixelsH);
}

Vector2 WindowHost::WindowToPixels(float x, float y) const {
    const float sx = _windowW > 0 ? static_cast<float>(_pixelsW) / _windowW : 1.f;
    const float sy = _windowH > 0 ? static_cast<float>(_pixelsH) / _windowH : 1.f;
    return {x * sx, y * sy};
}

int WindowHost::FingerId(int64_t finger, bool allocate) {
    if (auto it = _fingers.find(finger); it != _fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest id no finger holds: the first finger is 0, like the mouse.
    int id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, used] : _fingers)
            if (used == id) taken = true;
        if (!taken) break;
    }
    _fingers[finger] = id;
    return id;
}

bool WindowHost::HandleEvent(Runtime& runtime, const SDL_Event& e) {
    auto& input = runtime.Service<InputQueue>();
    switch (e.type) {
        case SDL_QUIT: _closed = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: _closed = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // The window's pixels may be new, whatever the size.
                    _diff.Invalidate();
                    UpdateScreen(runtime);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimized = true;
                    runtime.Pause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    _exposed = true;
                    if (_minimized) {
                        _minimized = false;
                        runtime.Pause(false);
                    }
                    break;
                case SDL_WINDOWEVENT_EXPOSED: _exposed = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.Focus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: runtime.Focus(false); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            input.pointers.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerEventKind::Down : PointerEventKind::Up,
                                      WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                                      0,
                                      {}});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.pointers.push_back({PointerEventKind::Move,
                                      WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                      0,
                                      {}});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.pointers.push_back({PointerEventKind::Scroll,
                                      WindowToPixels(static_cast<float>(mx), static_cast<float>(my)), 0,
                                      Vector2(e.wheel.preciseX * dir, e.wheel.preciseY * dir)});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = FingerId(e.tfinger.fingerId, down);
            if (id < 0) break;  // a finger we never saw land
            const Vector2 pos(e.tfinger.x * static_cast<float>(_pixelsW), e.tfinger.y * static_cast<float>(_pixelsH));
            const PointerEventKind kind = down ? PointerEventKind::Down
                                          : e.type == SDL_FINGERUP ? PointerEventKind::Up
                                                                   : PointerEventKind::Move;
            input.pointers.push_back({kind, pos, id, {}});
            if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The renderer lost its textures, the kept frame among them.
            _device->Reset();
            _diff.Invalidate();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            input.keys.push_back({MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN});
            break;
        default: break;
    }
    return !_closed;
}

bool WindowHost::PumpEvents(Runtime& runtime) {
    UpdateScreen(runtime);
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(runtime, e);
    return !_closed;
}

void WindowHost::Present(Runtime& runtime) {
    if (_minimized) return;
    UpdateScreen(runtime);
    auto& renderer = runtime.Service<Renderer>();
    const DrawList* found = runtime.Singletons().Find<DrawList>();
    const DrawList& list = found ? *found : _noList;
    if (_exposed && !_device->HasLast()) _diff.Invalidate();
    const std::vector<PixelRect>& areas = _diff.Compare(list, _pixelsW, _pixelsH, renderer);
    if (areas.empty()) {
        if (!_exposed) {
            ++_counts.unchanged;
            return;
        }
        _device->ShowLast();
    } else {
        const bool whole = areas.size() == 1 && areas[0] == PixelRect{0, 0, _pixelsW, _pixelsH};
        ++(whole ? _counts.whole : _counts.areas);
        renderer.RenderAreas(list, *_device, _pixelsW, _pixelsH, areas);
    }
    _exposed = false;
    SDL_RenderPresent(_renderer);
}

void WindowHost::Pace(Runtime& runtime) {
    using Clock = std::chrono::steady_clock;
    const int fps = runtime.targetFrameRate > 0 ? runtime.targetFrameRate : 60;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1'000'000'000 / fps));
    const Clock::time_point now = Clock::now();
    // Far behind (a stall, a breakpoint): start the rhythm again instead of racing to catch up.
    if (_nextFrame == Clock::time_point{} || now > _nextFrame + period) _nextFrame = now;
    // A sleep, never a spin: the kernel wakes the thread within a few tens of microseconds.
    if (now < _nextFrame) std::this_thread::sleep_until(_nextFrame);
    _nextFrame += period;
}

}  // namespace engine
