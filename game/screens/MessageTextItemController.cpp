/*
 * Puts the text in the label, optionally starts the backdrop's fade, then restarts the base
 * class's timed show. The backdrop runs on its own sequence, separate from the show routine, so
 * each is stopped separately: StopShow ends the routine, ResetFade the sequence.
 */
#include "game/screens/MessageTextItemController.h"

#include "engine/anim/Tweens.h"

namespace game {

void MessageTextItemController::ShowMessage(const std::string& text, bool withFade, Action callback) {
    if (auto* label = _messageText.get()) label->text = text;
    // The argument is the hold between the two fades. With `_time` 2 it is 1.5: fade in until 0.5
    // s, hold until 2 s, fade out until 2.5 s, so the backdrop starts to clear about when the text
    // goes.
    if (withFade) ShowFadeImage(_time - FadeTime);
    // The message on screen gives way at once; its callback never runs.
    StopShow();
    // The base call returns early while a show runs, so StopShow has to come first.
    MessageItemController::ShowMessage(std::move(callback));
}

void MessageTextItemController::ShowFadeImage(float time) {
    // An older sequence would go on writing the same image's colour against the new one.
    _fadeSequence.Kill(false);
    auto* image = _fadeImage.get();
    if (!image) return;
    image->set_enabled(true);
    engine::Ref<engine::Image> ref(image);
    auto get = [ref] { return ref ? ref->color : engine::Color{}; };
    auto set = [ref](engine::Color c) {
        if (ref) ref->color = c;
    };
    // Keeps the red, green and blue of `_fadeColor`, so the fade out changes only the opacity.
    engine::Color clear = _fadeColor;
    clear.a = 0;
    _fadeSequence = engine::Tweens::NewSequence();
    _fadeSequence.SetTarget(image);
    _fadeSequence.Append(engine::Tweens::ColorTo(get, set, _fadeColor, FadeTime));
    _fadeSequence.AppendInterval(time);
    _fadeSequence.Append(engine::Tweens::ColorTo(get, set, clear, FadeTime));
    _fadeSequence.AppendCallback([ref] {
        if (ref) ref->set_enabled(false);
    });
}

void MessageTextItemController::ResetFade() {
    // Killed first, or a running tween would write the alpha again after the reset.
    _fadeSequence.Kill(false);
    if (auto* image = _fadeImage.get()) {
        image->set_enabled(false);
        image->color.a = 0;
    }
}

bool MessageTextItemController::FadeShown() const {
    auto* image = _fadeImage.get();
    return image && image->enabled() && image->color.a > 0;
}

void MessageTextItemController::SetActive(bool active) {
    MessageItemController::SetActive(active);
    // Done even if the object was already off. The show routine hides its object directly, not
    // through this method, so a normal end lets the backdrop finish its fade out.
    if (!active) ResetFade();
}

void MessageTextItemController::OnDestroy() { _fadeSequence.Kill(false); }

}  // namespace game
