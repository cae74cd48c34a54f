#pragma once
// Screen <-> rectangle conversions for game code. Screen points are pixels, origin top-left, y down;
// each rectangle is mapped through the canvas it belongs to (overlay or camera).
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point in `rect`'s local space (y up, relative to its pivot) under `screenPoint`.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& local);
    // The world point on `rect`'s plane under `screenPoint`.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // The screen rectangle (y down) that `rect` covers (the bounds when it is rotated).
    static Rect GetScreenRect(const RectTransform* rect);
    // A world point to screen pixels through `camera`, or through the overlay mapping when null.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
