#include "game/screens/UITutorFinger.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float FadeTime = 0.4f;
constexpr float PressTime = 0.25f;
constexpr float AfterPressPause = 0.2f;
constexpr float EndPause = 0.5f;
}  // namespace

engine::RectTransform* UITutorFinger::FingerTransform() const {
    return engine::RectTransform::Of(_fingerTransform.get());
}

engine::RectTransform* UITutorFinger::ScreenRect() const { return engine::RectTransform::Of(transform()); }

bool UITutorFinger::IsActive() const {
    return gameObject() && gameObject()->activeSelf() && _sequence.IsActive() && _sequence.IsPlaying();
}

void UITutorFinger::Show(bool active) {
    if (!_fingerTransform) return;
    _sequence.Kill(true);
    gameObject()->SetActive(active);
}

void UITutorFinger::Show(bool active, EFingerGesture fingerGesture, float delay, bool repeat) {
    engine::Image* image = _fingerSprite.get();
    if (!image) return;
    Show(active);
    image->color.a = 0;
    if (auto* rect = FingerTransform()) rect->set_anchoredPosition({0, 0});
    Show(active);
    if (!active) return;

    image->transform()->set_localScale(engine::Vector3::one());
    engine::Ref<engine::Image> ref(image);
    auto fade = [ref](float to) {
        return engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                                    [ref](float a) { if (ref) ref->color.a = a; }, to, FadeTime, ref.get());
    };
    _sequence = engine::Tweens::NewSequence();
    _sequence.AppendInterval(delay);
    _sequence.Append(fade(1));
    if (fingerGesture == EFingerGesture::Click) {
        if (_zoomByClick >= 0) {
            _sequence.Append(engine::Tweens::Scale(image->transform(), _zoomByClick, PressTime));
            _sequence.Append(engine::Tweens::Scale(image->transform(), 1.f, PressTime));
        }
        _sequence.AppendInterval(AfterPressPause);
    }
    _sequence.Append(fade(0));
    _sequence.AppendInterval(EndPause);
    if (repeat) _sequence.SetLoops(-1);
}

void UITutorFinger::HideFinger(bool immediately) {
    _sequence.Kill(false);
    if (IsDestroyed() || !gameObject() || gameObject()->IsDestroyed() || !_fingerTransform) return;
    if (immediately) {
        // Also reached from OnDisable, while the object is already switching off.
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> self(gameObject());
    _sequence = engine::Tweens::NewSequence();
    _sequence.Append(HideTweener());
    _sequence.AppendCallback([self] {
        if (self) self->SetActive(false);
    });
}

void UITutorFinger::InitWithClick() { Show(true, EFingerGesture::Click, 0, true); }

void UITutorFinger::OnEnable() {
    if (_enabledState != EFingerGesture::None) Show(true, _enabledState, 0, true);
}

void UITutorFinger::OnDisable() { HideFinger(true); }

engine::Tween UITutorFinger::HideTweener() {
    engine::Ref<engine::Image> ref(_fingerSprite.get());
    return engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                                [ref](float a) { if (ref) ref->color.a = a; }, 0, FadeTime, ref.get());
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
    root->gameObject()->SetActive(false);
    return self;
}

}  // namespace game
