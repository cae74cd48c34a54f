/*
 * Switches a tutorial finger on and off and fades its picture. Showing and hiding share one
 * _sequence, and each kills what is running before it changes the object, so an old animation does
 * not work against the new state.
 */
#include "game/screens/UIBaseTutorFinger.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::RectTransform* UIBaseTutorFinger::FingerTransform() const {
    return engine::RectTransform::Of(_fingerTransform.get());
}

bool UIBaseTutorFinger::IsActive() const {
    return gameObject() && gameObject()->activeSelf() && _sequence.IsActive() && _sequence.IsPlaying();
}

void UIBaseTutorFinger::Show(bool active) {
    if (!_fingerTransform) return;
    // Completing the old sequence first lets a pending hide run its final switch-off now, before
    // the wanted state is set on the next line.
    _sequence.Kill(true);
    gameObject()->SetActive(active);
}

bool UIBaseTutorFinger::ResetForShow(bool active) {
    engine::Image* image = _fingerSprite.get();
    if (!image) return false;
    Show(active);
    // Set after Show, because completing the old sequence there can still write the alpha.
    image->color.a = 0;
    if (auto* rect = FingerTransform()) rect->set_anchoredPosition({0, 0});
    Show(active);
    return true;
}

void UIBaseTutorFinger::HideFinger(bool immediately) {
    // Killed without completing, so the fade starts from the current alpha. This comes before the
    // checks so that the sequence also ends when the object is already destroyed.
    _sequence.Kill(false);
    if (IsDestroyed() || !gameObject() || gameObject()->IsDestroyed() || !_fingerTransform) return;
    if (immediately) {
        // Also reached from OnDisable, while the object is already switching off.
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
        return;
    }
    // The callback runs after the fade, when the object may be gone, hence the Ref.
    engine::Ref<engine::GameObject> self(gameObject());
    _sequence = engine::Tweens::NewSequence();
    _sequence.Append(HideTweener());
    _sequence.AppendCallback([self] {
        if (self) self->SetActive(false);
    });
}

void UIBaseTutorFinger::OnDisable() { HideFinger(true); }

engine::Tween UIBaseTutorFinger::HideTweener() { return FadeImage(0); }

engine::Tween UIBaseTutorFinger::FadeImage(float to) const {
    engine::Ref<engine::Image> ref(_fingerSprite.get());
    return engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                                [ref](float a) {
                                    if (ref) ref->color.a = a;
                                },
                                to, FadeTime, ref.get());
}

}  // namespace game
