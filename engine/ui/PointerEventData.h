#pragma once
// What a pointer handler is told: positions in screen pixels (origin top-left, y down), the objects
// the press and the drag went to, and whether a handler marked the event used.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    int sortingOrder = 0;
    bool IsValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;       // now
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    double clickTime = 0;   // unscaled time of the last press
    int clickCount = 0;

    Ref<GameObject> pointerEnter;     // the object under the pointer
    Ref<GameObject> pointerPress;     // the object that took the press (its down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> pointerDrag;      // the object that takes drags; a begin-drag handler may hand it on
    Ref<GameObject> lastPress;        // the object the previous press went to (for clickCount)
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    bool used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }

private:
    bool _used = false;
};

}  // namespace engine
