/*
 * Keeps one value inside the range and shows it through anchors. A pointer position becomes a 0..1
 * fraction along the parent of the handle, or of the fill if there is no handle, and passes
 * through set_normalizedValue to Set, which stores it, updates the visuals and then notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // The range may run backwards: minValue 10 and maxValue 0 still clamp to 0..10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float c = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) c = std::round(c);
    return c;
}

float Slider::value() const { return wholeNumbers ? std::round(_value) : _value; }

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute, so it counts as the start.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue, maxValue, v)); }

void Slider::Set(float v, bool notify) {
    float c = ClampValue(v);
    // Compares after rounding, so with wholeNumbers a drag from 3.1 to 3.4 raises no event.
    if (_value == c) return;
    _value = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(c);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fits the stored value to the range without raising onValueChanged.
    _value = ClampValue(_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float nv = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Image* img = fill->GetComponent<Image>();
        Vector2 amin{0, 0}, amax{1, 1};
        // A filled image keeps full anchors and is cut by its amount. Otherwise one anchor moves:
        // at 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
        if (img && img->type == ImageFill::Filled) {
            img->fillAmount = nv;
        } else if (reversed()) {
            (a == 0 ? amin.x : amin.y) = 1 - nv;
        } else {
            (a == 0 ? amax.x : amax.y) = nv;
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float p = reversed() ? 1 - nv : nv;
        (a == 0 ? amin.x : amin.y) = p;
        (a == 0 ? amax.x : amax.y) = p;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = handleRect.get();
    RectTransform* fill = fillRect.get();
    RectTransform* area = handle ? RectTransform::Of(handle->parent()) : fill ? RectTransform::Of(fill->parent()) : nullptr;
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
    Rect r = area->rect();
    // Measures from the area's lower-left corner: with r.x = -100, width 200 and no offset, local
    // x = -50 becomes 50, a fraction of 0.25.
    local = local - Vector2(r.x, r.y) - _offset;
    float len = axis() == 0 ? r.width : r.height;
    if (len <= 0) return;
    float t = Mathf::Clamp01((axis() == 0 ? local.x : local.y) / len);
    set_normalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsActive() || !IsInteractable()) return;
    // A press outside the handle must not reuse the offset of an earlier grab.
    _offset = {};
    RectTransform* handle = handleRect.get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position)) {
        // Grabbing the handle keeps it under the finger instead of jumping to the press.
        Vector2 local;
        // The scale converts the offset from the handle's units to its parent's, in which
        // UpdateDrag measures.
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, local))
            _offset = Vector2::Scale(local, handle->localScale());
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
