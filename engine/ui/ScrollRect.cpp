/*
 * Scrolls by changing the content's anchored position, and measures the content as a box in the
 * viewport's local space to compare it with the view rectangle. The drag and wheel handlers move
 * the content at once. LateUpdate then springs, coasts or clamps it while no drag is on, estimates
 * the velocity during a drag, and raises onValueChanged when the position or bounds differ from
 * the last snapshot. CalculateOffset reads cached bounds, so UpdateBounds has to run before it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
float AxisOf(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
float& AxisRef(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
Vector2 Min(const Rect& r) { return {r.x, r.y}; }
Vector2 Max(const Rect& r) { return {r.xMax(), r.yMax()}; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return rectTransform();
}

// Maps an overshoot to a smaller one of the same sign that approaches viewSize but does not exceed
// it. With a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = over < 0 ? -1.f : 1.f;
    return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * s;
}

// Moves current towards target by one step and updates velocity in place. It divides by dt, so dt
// must be above zero; LateUpdate checks this first.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x), which keeps the spring stable for long frames.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Mathf::Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // If the step reached or passed the target, the result is pinned to it and the velocity
    // becomes zero, so the spring does not swing back.
    if ((original - current > 0) == (output > original)) {
        output = original;
        velocity = (output - original) / dt;
    }
    return output;
}

// Goes through world space so that the content's scale and rotation count; the result is the
// upright box around its four corners. It is empty without content.
Rect ScrollRect::ContentBoundsInView() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    std::array<Vector3, 4> corners;
    c->GetWorldCorners(corners);
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (auto& w : corners) {
        Vector3 p = v->InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ScrollRect::UpdateBounds() {
    RectTransform* v = viewRect();
    _viewBounds = v ? v->rect() : Rect();
    _contentBounds = ContentBoundsInView();
    RectTransform* c = content.get();
    if (!c) return;
    // Content smaller than the view grows (around its pivot) to the view's size: it cannot scroll.
    Vector2 size = _contentBounds.size(), centre = _contentBounds.center(), pivot = c->pivot();
    // A positive excess is the room left in the view. With view height 300, content height 100 and
    // pivot y 1, the centre drops by 200 * 0.5 = 100 and the box grows to 300, so its top edge
    // stays where it was.
    Vector2 excess = _viewBounds.size() - size;
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = _viewBounds.width;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = _viewBounds.height;
    }
    _contentBounds = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// Returns the correction to add to a move of delta so that no gap shows between the content and
// the view's edges. For a view from 0 to 100 and content from -20 to 480, a delta of 50 puts the
// left edge at 30, so the correction is -30. UpdateBounds makes the box at least as large as the
// view, so only one edge per axis can leave a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = Min(_contentBounds), mx = Max(_contentBounds);
    Vector2 vmn = Min(_viewBounds), vmx = Max(_viewBounds);
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > vmn.x) offset.x = vmn.x - mn.x;
        else if (mx.x < vmx.x) offset.x = vmx.x - mx.x;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < vmx.y) offset.y = vmx.y - mx.y;
        else if (mn.y > vmn.y) offset.y = vmn.y - mn.y;
    }
    return offset;
}

// An axis that is switched off keeps its current coordinate. The bounds are measured again after a
// real move, so callers can go on using them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    if (position != cur) {
        c->set_anchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::UpdatePrevData() {
    _prevPosition = content ? content->anchoredPosition() : Vector2();
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
}

// Taking the snapshot here means that enabling the view does not in itself count as a change in
// LateUpdate.
void ScrollRect::OnEnable() {
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _scrolling = false;
    _velocity = {};
}

// Runs before any drag begins, so a press stops coasting content even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActive()) return;
    UpdateBounds();
    _pointerStartLocalCursor = {};
    // The cursor and the content position are stored as a pair; OnDrag works from both.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, _pointerStartLocalCursor);
    _contentStartPosition = content ? content->anchoredPosition() : Vector2();
    _dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !IsActive() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
    UpdateBounds();
    // Uses the total pointer movement since the drag began, not the step since the last event, so
    // rounding and edge corrections do not add up.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
    // The cached bounds belong to the current position, so the delta is taken from there and not
    // from the drag's start.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Adding the offset put the content exactly at the edge, which is all that Clamped needs.
        // Elastic gives back a damped part of the overshoot here.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content) return;
    UpdateBounds();
    // Wheel up (positive y) shows what lies above: the content moves down.
    Vector2 delta = e.scrollDelta;
    // A view that scrolls on one axis takes the larger wheel component, so a delta of (0, 3)
    // becomes (3, 0) in a horizontal view.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() - delta * scrollSensitivity;
    // Only Clamped is corrected at once. Elastic content may pass the edge here, and LateUpdate
    // brings it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
    // LateUpdate clears this at its end, so the tripled smoothing time lasts for one update after
    // a wheel event.
    _scrolling = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // Skips all motion when no time has passed, since the spring and the velocity estimate divide
    // by dt.
    if (dt > 0) {
        if (!_dragging && (offset != Vector2() || _velocity != Vector2())) {
            Vector2 position = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                // Each axis is decided separately: one can spring back from its edge while the
                // other still coasts.
                if (movementType == MovementType::Elastic && AxisOf(offset, a) != 0) {
                    float speed = AxisOf(_velocity, a);
                    float smooth = _scrolling ? elasticity * 3 : elasticity;
                    float cur = AxisOf(c->anchoredPosition(), a);
                    AxisRef(position, a) = SmoothDamp(cur, cur + AxisOf(offset, a), speed, smooth,
                                                   std::numeric_limits<float>::infinity(), dt);
                    // Speeds below one unit per second are cut to zero so that the motion comes to
                    // an end.
                    if (std::fabs(speed) < 1) speed = 0;
                    AxisRef(_velocity, a) = speed;
                } else if (inertia) {
                    float& v = AxisRef(_velocity, a);
                    // The power makes the decay independent of frame rate: at 0.135 a speed of
                    // 1000 falls to 135 after one second, however many frames that took.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    AxisRef(position, a) += v * dt;
                } else {
                    AxisRef(_velocity, a) = 0;
                }
            }
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        // Blends the measured speed in with weight 10 * dt, which is 0.2 at dt = 0.02. Holding the
        // pointer still lets the velocity fade, so a late release does not fling the content.
        if (_dragging && inertia) {
            Vector2 v = (c->anchoredPosition() - _prevPosition) / dt;
            _velocity = Vector2::Lerp(_velocity, v, std::min(1.f, dt * 10));
        }
    }
    if (_viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds || c->anchoredPosition() != _prevPosition) {
        // Listeners run before the snapshot is taken, so a normalized position they set is part of
        // it and raises no second event.
        onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    _scrolling = false;
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    // The length that does not fit in the view. With content 500 wide starting at -100 and a view
    // 100 wide starting at 0, the result is 100 / 400 = 0.25.
    float hidden = _contentBounds.width - _viewBounds.width;
    if (hidden <= 0 || Mathf::Approximately(_contentBounds.width, _viewBounds.width))
        return _viewBounds.x > _contentBounds.x ? 1.f : 0.f;
    return (_viewBounds.x - _contentBounds.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float hidden = _contentBounds.height - _viewBounds.height;
    // With nothing hidden the division has no meaning, so the answer is one of the two ends.
    if (hidden <= 0 || Mathf::Approximately(_contentBounds.height, _viewBounds.height))
        return _viewBounds.y > _contentBounds.y ? 1.f : 0.f;
    return (_viewBounds.y - _contentBounds.y) / hidden;
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// The inverse of the getters: finds where the content's lower edge must lie and shifts the
// position by the difference. For 0.25 with 400 hidden, that edge goes 100 below the view's. The
// value is not clamped, and the axis switches are not consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = AxisOf(_contentBounds.size(), axis) - AxisOf(_viewBounds.size(), axis);
    float contentMin = AxisOf(Min(_viewBounds), axis) - value * hidden;
    Vector2 pos = c->anchoredPosition();
    float target = AxisOf(pos, axis) + contentMin - AxisOf(Min(_contentBounds), axis);
    if (std::fabs(AxisOf(pos, axis) - target) > 0.01f) {
        AxisRef(pos, axis) = target;
        c->set_anchoredPosition(pos);
        // Otherwise the remaining inertia would carry the content away from the position just set.
        AxisRef(_velocity, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
