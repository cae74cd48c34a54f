#pragma once
// Raw pointer input for the frame, in screen pixels (origin top-left, y down). The window host or
// the harness pushes events; the UI event system consumes them in the frame's input pass.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PointerEventKind { Down, Move, Up, Cancel, Scroll };

struct PointerInput {
    PointerEventKind kind = PointerEventKind::Move;
    Vector2 position;  // screen pixels, y down
    int pointerId = 0; // 0 mouse / first finger
    Vector2 scrollDelta;
};

enum class KeyCode { None = 0, Escape, Back, Enter, Space, F1, F2, F3, F12, Tab, Other, K };

struct KeyInput {
    KeyCode key = KeyCode::None;
    bool down = true;
};

// Held in the runtime's registry: runtime.Service<engine::InputQueue>().
struct InputQueue {
    std::vector<PointerInput> pointers;
    std::vector<KeyInput> keys;
    void Clear() {
        pointers.clear();
        keys.clear();
    }
};

// The screen the game draws into, in pixels. runtime.Service<engine::ScreenState>().
struct ScreenState {
    int width = 540;
    int height = 960;
    // Safe area in screen pixels (origin top-left, y down); equal to the screen when there is no notch.
    Rect safeArea{0, 0, 540, 960};
    float dpi = 160;
    void Resize(int w, int h) {
        width = w;
        height = h;
        safeArea = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    }
};

}  // namespace engine
