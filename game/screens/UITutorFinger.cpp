/*
 * Plays the finger hint as one tween sequence on the image: wait, fade in, an optional press, fade
 * out, end pause. Show rebuilds that sequence on each activation, and both InitWithClick and
 * OnEnable start it as an endless repeat.
 */
#include "game/screens/UITutorFinger.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float PressTime = 0.25f;
constexpr float AfterPressPause = 0.2f;
}  // namespace

engine::RectTransform* UITutorFinger::ScreenRect() const { return engine::RectTransform::Of(transform()); }

void UITutorFinger::Show(bool active, EFingerGesture fingerGesture, float delay, bool repeat) {
    // The reset runs for hiding as well, so Show(false, ...) clears the earlier state and stops
    // here.
    if (!ResetForShow(active) || !active) return;
    engine::Image* image = _fingerSprite.get();
    // A press cut short can leave the image scaled.
    image->transform()->set_localScale(engine::Vector3::one());
    _sequence = engine::Tweens::NewSequence();
    _sequence.AppendInterval(delay);
    _sequence.Append(FadeImage(1));
    if (fingerGesture == EFingerGesture::Click) {
        // A negative zoom skips the press but keeps the pause; otherwise a click takes 0.25 + 0.25
        // + 0.2 = 0.7 seconds between the fades.
        if (_zoomByClick >= 0) {
            _sequence.Append(engine::Tweens::Scale(image->transform(), _zoomByClick, PressTime));
            _sequence.Append(engine::Tweens::Scale(image->transform(), 1.f, PressTime));
        }
        _sequence.AppendInterval(AfterPressPause);
    }
    _sequence.Append(FadeImage(0));
    _sequence.AppendInterval(EndPause);
    // The opening delay is part of the sequence, so it is waited out again on each repeat.
    if (repeat) _sequence.SetLoops(-1);
}

void UITutorFinger::InitWithClick() { Show(true, EFingerGesture::Click, 0, true); }

void UITutorFinger::OnEnable() {
    if (_enabledState != EFingerGesture::None) Show(true, _enabledState, 0, true);
}

UITutorFinger* UITutorFinger::Build(engine::GameObject* parent) {
    auto* root = engine::RectTransform::Create("TutorFinger", parent);
    root->set_sizeDelta({120, 120});
    auto* finger = engine::RectTransform::Create("Finger", root->gameObject());
    finger->set_sizeDelta({120, 120});
    // The fingertip sits on the control, the hand below and to the right of it.
    finger->set_pivot({0.2f, 0.9f});
    auto* image = finger->gameObject()->AddComponent<engine::Image>();
    image->sprite = "tutor_finger";
    image->raycastTarget = false;
    auto* self = root->gameObject()->AddComponent<UITutorFinger>();
    self->_fingerTransform = finger;
    self->_fingerSprite = image;
    // Left off, so the owner decides when the finger appears.
    root->gameObject()->SetActive(false);
    return self;
}

}  // namespace game
