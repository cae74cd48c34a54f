/*
 * Shows a switch's state by scaling its picture and hands clicks to a callback. A click alone does
 * not change the picture; that takes a SetStatus call.
 */
#include "game/screens/SettingsToggleUI.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"

namespace game {

void SettingsToggleUI::Awake() {
    if (auto* button = _button.get()) button->onClick.AddListener(this, [this] { OnButtonClick(); });
}

void SettingsToggleUI::OnButtonClick() {
    if (_clickCallback) _clickCallback();
}

void SettingsToggleUI::SetStatus(bool status, bool animated) {
    if (animated) {
        AnimateToggle(status);
        return;
    }
    if (auto* image = _toggleImage.get()) engine::Tweens::Scale(image, status ? 1.f : 0.f, 0).SetTarget(image);
}

void SettingsToggleUI::AnimateToggle(bool on) {
    auto* image = _toggleImage.get();
    if (!image) return;
    // Stops the picture's running tweens so that quick toggles do not fight over its scale.
    // SetTarget below lets this call find the sequence next time.
    engine::Tweens::Kill(image);
    auto sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(image);
    sequence.Append(engine::Tweens::Scale(image, on ? 1.f : 0.f, _tScale));
    if (on)
        sequence.Append(engine::Tweens::PunchScale(image, {_strength, _strength, _strength}, _tpunch, _vibro, _elsatic));
}

}  // namespace game
