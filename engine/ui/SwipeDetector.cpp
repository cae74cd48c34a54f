/*
 * Turns a press and release of pointer 0 into one swipe event. The press stores position and time,
 * the release is measured against them, and a cancel or a disable in between drops the gesture.
 */
#include "engine/ui/SwipeDetector.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {

SwipeDirection SwipeDetector::Classify(Vector2 d, float minDistance) {
    // The zero test matters when minDistance is 0 or less: without it, no movement at all would
    // fall through to Up.
    if (d.Magnitude() < minDistance || (d.x == 0 && d.y == 0)) return SwipeDirection::None;
    // A tie goes to the vertical axis, so (100, 100) is Down.
    if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return d.y > 0 ? SwipeDirection::Down : SwipeDirection::Up;
}

void SwipeDetector::OnEnable() {
    EventSystem::Instance().onPointerInput.Add(this, [this](const PointerInput& in) { OnPointer(in); });
}

void SwipeDetector::OnDisable() {
    if (auto* es = EventSystem::Find()) es->onPointerInput.Remove(this);
    _pressed = false;
}

void SwipeDetector::OnPointer(const PointerInput& in) {
    if (in.pointerId != 0) return;
    switch (in.kind) {
        case PointerEventKind::Down:
            _pressed = true;
            _start = in.position;
            _startTime = Time::unscaledTime();
            break;
        case PointerEventKind::Up: {
            if (!_pressed) break;
            _pressed = false;
            Vector2 delta = in.position - _start;
            SwipeDirection dir = Classify(delta, minSwipeDistance);
            if (dir == SwipeDirection::None) break;
            double seconds = Time::unscaledTime() - _startTime;
            // A release in the same instant reports zero velocity instead of dividing by zero.
            Vector2 velocity = seconds > 1e-6 ? delta / static_cast<float>(seconds) : Vector2();
            onSwipe.Invoke(dir, velocity);
            break;
        }
        case PointerEventKind::Cancel: _pressed = false; break;
        default: break;
    }
}

}  // namespace engine
