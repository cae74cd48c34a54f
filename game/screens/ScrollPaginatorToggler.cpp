/*
 * Shows, hides and slides one dot's highlight, and passes the button's click to the callback with
 * the dot itself as argument. Initialize must come before any sliding, since it measures the full
 * slide distance that SetPosition scales.
 */
#include "game/screens/ScrollPaginatorToggler.h"

#include <algorithm>

namespace game {

void ScrollPaginatorToggler::OnCreated() {
    if (auto* button = _button.get()) {
        engine::Ref<ScrollPaginatorToggler> self(this);
        button->onClick.AddListener(this, [self] {
            if (auto* t = self.get()) t->OnButtonClick();
        });
    }
}

void ScrollPaginatorToggler::Initialize(float distance, Callback callback) {
    const float width = _activeImageTransform ? _activeImageTransform->rect().width : 0.f;
    _minPosition = {width + distance, 0};
    _callback = std::move(callback);
}

void ScrollPaginatorToggler::SetStatus(bool status, bool resetPosition) {
    if (auto* image = _activeImage.get()) image->set_enabled(status);
    // At position 0 the offset is zero, so the side passed does not matter.
    if (resetPosition) SetPosition(true, 0);
}

void ScrollPaginatorToggler::SetPosition(bool right, float position) {
    if (auto* rect = _activeImageTransform.get()) rect->set_anchoredPosition(GetAnchoredPosition(right, position));
}

// Position is the share of the full slide, held within 0 to 1. With a highlight 20 wide and a gap
// of 10, the left side at 0.8 gives x = -24.
engine::Vector2 ScrollPaginatorToggler::GetAnchoredPosition(bool right, float position) const {
    const float t = std::clamp(position, 0.f, 1.f);
    const engine::Vector2 end = right ? _minPosition : _minPosition * -1.f;
    return end * t;
}

void ScrollPaginatorToggler::OnButtonClick() {
    if (_callback) _callback(this);
}

bool ScrollPaginatorToggler::IsHighlighted() const {
    auto* image = _activeImage.get();
    return image && image->enabled();
}

}  // namespace game
