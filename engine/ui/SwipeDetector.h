#pragma once
// Reports swipes: a press and release of the first pointer that moved at least minSwipeDistance
// pixels. The direction is the larger axis of the movement; the velocity is the movement per second
// (screen pixels, y down, as all screen values). It watches the raw pointer input, so it sees
// swipes that start over UI elements too.
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SwipeDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

class SwipeDetector : public ClonableComponent<SwipeDetector> {
public:
    float minSwipeDistance = 100;
    UiEvent<SwipeDirection, Vector2> onSwipe;

    void OnEnable() override;
    void OnDisable() override;
    // Direction of a movement (y down); None below `minDistance`.
    static SwipeDirection Classify(Vector2 delta, float minDistance);

private:
    void OnPointer(const PointerInput& input);
    bool _pressed = false;
    Vector2 _start;
    double _startTime = 0;
};

}  // namespace engine
