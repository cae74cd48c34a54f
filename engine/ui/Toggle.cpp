/*
 * Keeps an on/off state and fades the graphic to match, at once on enabling and briefly on a
 * change.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    PlayEffect(true);
}

void Toggle::Set(bool value, bool notify) {
    // An unchanged value raises no event, so a listener may write it back without looping.
    if (_isOn == value) return;
    _isOn = value;
    PlayEffect(false);
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(_isOn ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    set_isOn(!_isOn);
}

}  // namespace engine
