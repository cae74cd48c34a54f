/*
 * Runs a private ImGui context in fixed overlay units and turns its triangles into one sprite at
 * the end of the frame's draw list. A pass is BeginFrame, the panels' drawing, Recover if that
 * threw, then EndFrame. Pointer input comes in through Take, which decides who owns it from the
 * windows of the last pass and queues the overlay's share for the next BeginFrame. Clear ends all
 * this until another BeginFrame.
 */
#include "game/dev/DevOverlayContext.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontSet.h"
#include "engine/render/RuntimeImages.h"
#include "engine/ui/EventSystem.h"

namespace game {

DevOverlayContext::DevOverlayContext(float nativeWidth, float nativeHeight)
    : _nativeWidth(nativeWidth), _nativeHeight(nativeHeight) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(_imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is written to disk
    io.LogFilename = nullptr;
    // ImGui's current context is global, so whatever the caller had, even none, is put back.
    ImGui::SetCurrentContext(previous);
    _filter = engine::EventSystem::Instance().AddPointerFilter([this](const engine::PointerInput& in) { return Take(in); });
}

DevOverlayContext::~DevOverlayContext() {
    // The filter captured this object and must go before it does. Find can return null, in which
    // case there is nothing to remove from.
    if (auto* events = engine::EventSystem::Find()) events->RemovePointerFilter(_filter);
    Clear();
    if (ImGui::GetCurrentContext() == _imgui) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(_imgui);
}

engine::Vector2 DevOverlayContext::Scale() const {
    // Each axis has its own factor: a 1080 x 1920 screen over 400 x 600 units gives 2.7 and 3.2,
    // so pixel (540, 960) is overlay point (200, 300).
    const auto& screen = engine::Runtime::Current().Service<engine::ScreenState>();
    return {static_cast<float>(screen.width) / _nativeWidth, static_cast<float>(screen.height) / _nativeHeight};
}

engine::Vector2 DevOverlayContext::ToOverlay(engine::Vector2 screen) const {
    const auto s = Scale();
    return {screen.x / s.x, screen.y / s.y};
}

engine::Vector2 DevOverlayContext::ToScreen(engine::Vector2 overlay) const {
    const auto s = Scale();
    return {overlay.x * s.x, overlay.y * s.y};
}

bool DevOverlayContext::Covers(engine::Vector2 p) const {
    // The right and bottom edges are outside, so a point on the border of two touching windows
    // belongs to one of them.
    for (const auto& r : _windows)
        if (p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height) return true;
    return false;
}

bool DevOverlayContext::Take(const engine::PointerInput& in) {
    // Before the first BeginFrame and after Clear the game gets all input.
    if (!_drawing) return false;
    const engine::Vector2 p = ToOverlay(in.position);
    auto captured = std::find(_captured.begin(), _captured.end(), in.pointerId);
    const bool isCaptured = captured != _captured.end();
    bool taken = false;
    switch (in.kind) {
        case engine::PointerEventKind::Down:
            // Ownership of a gesture is settled at the press. A drag that began on a window stays
            // the overlay's when it leaves it, and one that began in the game stays the game's
            // when it crosses a window.
            taken = Covers(p);
            if (taken && !isCaptured) _captured.push_back(in.pointerId);
            break;
        case engine::PointerEventKind::Move: taken = isCaptured; break;
        case engine::PointerEventKind::Up:
        case engine::PointerEventKind::Cancel:
            taken = isCaptured;
            if (isCaptured) _captured.erase(captured);
            break;
        case engine::PointerEventKind::Scroll: taken = Covers(p); break;
    }
    // The overlay follows the first pointer; what it does not take it still sees as a hover.
    if (in.pointerId == 0 || taken) {
        engine::PointerInput mine = in;
        // A press outside the windows reaches the overlay as a plain move: it learns the position
        // but never sees a button go down that the game is handling.
        if (!taken && mine.kind != engine::PointerEventKind::Move) mine.kind = engine::PointerEventKind::Move;
        _pending.push_back(mine);
    }
    return taken;
}

void DevOverlayContext::ApplyInput() {
    ImGuiIO& io = ImGui::GetIO();
    // One button change a pass, so a press and its release in one frame still make a click.
    bool changed = false;
    while (!_pending.empty()) {
        const auto& in = _pending.front();
        const bool buttonChange = in.kind == engine::PointerEventKind::Down || in.kind == engine::PointerEventKind::Up ||
                                  in.kind == engine::PointerEventKind::Cancel;
        // With Down and Up both queued, this pass applies Down and stops at Up, which waits for
        // the next pass. Moves and scrolls before that point are still applied.
        if (buttonChange && changed) break;
        _mouse = ToOverlay(in.position);
        switch (in.kind) {
            case engine::PointerEventKind::Down: _mouseDown = true; break;
            case engine::PointerEventKind::Up:
            case engine::PointerEventKind::Cancel: _mouseDown = false; break;
            case engine::PointerEventKind::Scroll: _wheel += in.scrollDelta.y; break;
            default: break;
        }
        changed = changed || buttonChange;
        _pending.pop_front();
    }
    io.MousePos = ImVec2(_mouse.x, _mouse.y);
    io.MouseDown[0] = _mouseDown;
    io.MouseWheel = _wheel;
    // The scroll steps were summed above and are handed over once; without the reset they would
    // repeat in each pass.
    _wheel = 0;
}

void DevOverlayContext::EnsureFont() {
    const float scale = Scale().y;
    // The atlas is rebuilt at the first call and when the vertical scale changes by 5% or more.
    // Made at 3.2, it is kept at 3.3 and rebuilt at 3.4.
    if (_fontScale > 0 && std::fabs(scale - _fontScale) < 0.05f * _fontScale) return;
    _fontScale = scale;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    // Glyphs are made at screen size to stay sharp: 13 units at scale 3.2 are 41.6 pixels, and the
    // global scale of 1 / 3.2 set below brings them back to 13 units in the layout.
    const float pixels = std::max(6.f, _fontSize * scale);
    ImFont* font = nullptr;
    std::string assets;
    if (engine::Runtime::HasCurrent()) assets = engine::Runtime::Current().Options().assetsDir;
    for (const auto& path : engine::FontPaths::Defaults(assets).regular) {
        std::error_code ec;
        // The error code form reports a missing or unreadable path as false instead of throwing,
        // so the search moves on to the next one.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        font = io.Fonts->AddFontFromFileTTF(path.c_str(), pixels, &config);
        if (font) break;
    }
    // With no usable font file, ImGui's built-in font is used at the same size.
    if (!font) {
        config.SizePixels = pixels;
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* alpha = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&alpha, &w, &h);
    _rasterizer.SetAtlas(alpha, w, h);
    io.Fonts->SetTexID(nullptr);
    io.FontGlobalScale = 1.f / scale;
}

void DevOverlayContext::MakeCurrent() { ImGui::SetCurrentContext(_imgui); }

void DevOverlayContext::BeginFrame(float deltaTime) {
    ImGui::SetCurrentContext(_imgui);
    // Has to come before NewFrame, which needs a built atlas and locks it for the frame.
    EnsureFont();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(_nativeWidth, _nativeHeight);
    // ImGui requires a positive time step, so a paused frame counts as 1/60 of a second.
    io.DeltaTime = deltaTime > 0 ? deltaTime : 1.f / 60;
    ApplyInput();
    ImGui::NewFrame();
    _drawing = true;
}

void DevOverlayContext::Recover() {
    // Ends the windows and stacks that were left open, without logging them, so that EndFrame can
    // follow as usual.
    ImGui::ErrorCheckEndFrameRecover(nullptr);
}

void DevOverlayContext::EndFrame() {
    ImGui::Render();
    _windows.clear();
    ImGuiContext& g = *_imgui;
    // Collects the visible top-level windows for the hit tests of Take; child windows are skipped.
    for (ImGuiWindow* window : g.Windows)
        if (window->Active && !window->Hidden && !(window->Flags & ImGuiWindowFlags_ChildWindow))
            _windows.emplace_back(window->Pos.x, window->Pos.y, window->Size.x, window->Size.y);
    AppendPicture();
}

void DevOverlayContext::Clear() {
    _drawing = false;
    _captured.clear();
    _pending.clear();
    _windows.clear();
    if (!_spriteName.empty()) {
        if (auto* images = engine::RuntimeImages::Current()) images->Release(_spriteName);
        if (engine::Runtime::HasCurrent()) {
            auto& list = engine::Runtime::Current().Service<engine::DrawList>();
            // Takes the command back just when it is the overlay's own and still last, as it names
            // a sprite that has been released.
            if (!list.commands.empty() && list.commands.back().sprite == _spriteName) list.commands.pop_back();
        }
        _spriteName.clear();
    }
    _lastHash = 0;
}

void DevOverlayContext::AppendPicture() {
    auto& runtime = engine::Runtime::Current();
    auto& list = runtime.Service<engine::DrawList>();
    const auto& screen = runtime.Service<engine::ScreenState>();
    const ImDrawData* data = ImGui::GetDrawData();
    // A steady panel is drawn once: the picture is made again only when the triangles change.
    size_t hash = std::hash<int>()(screen.width * 7919 + screen.height);
    // The screen size starts the hash because vertices are in overlay units and could be identical
    // after a resize, while the picture must change.
    if (data)
        for (int n = 0; n < data->CmdListsCount; ++n) {
            const ImDrawList& dl = *data->CmdLists[n];
            const std::string_view vtx(reinterpret_cast<const char*>(dl.VtxBuffer.Data),
                                       static_cast<size_t>(dl.VtxBuffer.Size) * sizeof(ImDrawVert));
            const std::string_view idx(reinterpret_cast<const char*>(dl.IdxBuffer.Data),
                                       static_cast<size_t>(dl.IdxBuffer.Size) * sizeof(ImDrawIdx));
            hash = hash * 31 + std::hash<std::string_view>()(vtx);
            hash = hash * 31 + std::hash<std::string_view>()(idx);
        }
    // Removes the command of an earlier pass if it is still last, so the picture is replaced and
    // not painted twice.
    if (!list.commands.empty() && !_spriteName.empty() && list.commands.back().sprite == _spriteName)
        list.commands.pop_back();
    // An empty name means there is no picture to reuse, so drawing is tried again even with an
    // equal hash.
    if (hash != _lastHash || _spriteName.empty()) {
        _lastHash = hash;
        auto& images = engine::RuntimeImages::Of(runtime);
        if (!_spriteName.empty()) images.Release(_spriteName);
        _spriteName.clear();
        if (data) {
            engine::Vector2 origin;
            auto picture = _rasterizer.Draw(*data, Scale(), screen.width, screen.height, origin);
            if (picture) {
                _pictureOrigin = origin;
                _pictureSize = {static_cast<float>(picture->width()), static_cast<float>(picture->height())};
                _spriteName = images.Register(std::move(picture));
            }
        }
    }
    if (_spriteName.empty()) return;
    engine::DrawCommand& c = list.commands.emplace_back();
    c.kind = engine::DrawKind::Sprite;
    // Already in screen pixels: the picture is placed at its origin in its own size, with no
    // further scaling.
    c.rect = engine::Rect(_pictureOrigin.x, _pictureOrigin.y, _pictureSize.x, _pictureSize.y);
    c.color = engine::Color::white();
    c.sprite = _spriteName;
}

}  // namespace game
#endif
