#pragma once
// The one place where the UI turns screen pixels into canvas space and back.
//
// Screen space: pixels, origin at the top-left corner, y grows downwards. Pointer input
// (engine::InputQueue), draw lists (engine::DrawList) and ScreenState::safeArea use it, and so do all
// the UI's screen-point parameters (PointerEventData::position, Camera::ScreenToWorldPoint, ...).
//
// Canvas space (and the UI's world space): y grows upwards, anchor (0,0) is the bottom-left corner of
// the parent rectangle. A screen-space overlay canvas puts its world origin at the bottom-left corner
// of the screen with one world unit per pixel, so world (x, y) is screen (x, height - y).
#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class ScreenSpace {
public:
    // Overlay world (y up) <-> screen (y down) for a screen `screenHeight` pixels high.
    static Vector2 WorldToScreen(Vector2 world, float screenHeight) { return {world.x, screenHeight - world.y}; }
    static Vector2 ScreenToWorld(Vector2 screen, float screenHeight) { return {screen.x, screenHeight - screen.y}; }
    // The same flip as a map, to compose with object maps.
    static Affine2D OverlayWorldToScreen(float screenHeight) {
        Affine2D m;
        m.d = -1;
        m.ty = screenHeight;
        return m;
    }
    // A screen rectangle (y down) as the overlay world rectangle (y up) it covers, and back.
    static Rect ScreenRectToWorld(const Rect& r, float screenHeight) {
        return {r.x, screenHeight - r.y - r.height, r.width, r.height};
    }
    static Rect WorldRectToScreen(const Rect& r, float screenHeight) { return ScreenRectToWorld(r, screenHeight); }
};

}  // namespace engine
