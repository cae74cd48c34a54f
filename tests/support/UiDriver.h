#pragma once
// Drives the headless UI as a player would: taps objects by path, presses and drags between screen
// points (pixels, origin top-left, y down), and reads texts, sprites, colours, alphas and rectangles
// back. Input goes through the InputQueue and frames run as in the real window, one frame per
// pointer event.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/DrawList.h"
#include "support/TestRuntime.h"

namespace testing_support {

class UiDriver {
public:
    explicit UiDriver(TestRuntime& rt) : _rt(rt) {}

    // "Canvas/Popup/OkButton": a root object of any loaded scene, then children by name.
    engine::GameObject* Find(const std::string& path) const;

    // The object's rectangle on screen; empty when it is missing or has no rectangle.
    engine::Rect ScreenRect(const std::string& path) const;
    engine::Vector2 ScreenCenter(const std::string& path) const;
    // The object a press at `point` would hit, or null.
    engine::GameObject* HitAt(engine::Vector2 point) const;
    // True when a press at the object's centre reaches it (or one of its children).
    bool IsTappable(const std::string& path) const;

    // Presses and releases at the object's centre. False (and no input) when it is missing,
    // inactive or covered there.
    bool Tap(const std::string& path);
    void TapAt(engine::Vector2 point);
    void Press(engine::Vector2 point, int pointerId = 0);
    void Move(engine::Vector2 point, int pointerId = 0);
    void Release(engine::Vector2 point, int pointerId = 0);
    // Press at `from`, `steps` moves to `to` (a frame each), release at `to`.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10);
    void Scroll(engine::Vector2 point, engine::Vector2 delta);
    void Frames(int count = 1) { _rt.Frames(count, frameTime); }

    // The first Text on the object or below it ("" when none).
    std::string TextOf(const std::string& path) const;
    // The sprite of the object's Image ("" when none).
    std::string SpriteOf(const std::string& path) const;
    // The object's graphic colour times its tint (white when it has no graphic).
    engine::Color ColorOf(const std::string& path) const;
    // What the player sees of it: graphic alpha times every canvas-group alpha above (0 when hidden).
    float AlphaOf(const std::string& path) const;
    bool IsActive(const std::string& path) const;

    const engine::DrawList& DrawList() const;

    float frameTime = 1.f / 60.f;

private:
    void Push(engine::PointerEventKind kind, engine::Vector2 point, int pointerId);
    TestRuntime& _rt;
};

}  // namespace testing_support
