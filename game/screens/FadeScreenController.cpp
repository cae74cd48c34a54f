/*
 * Fades one image and its canvas through a single sequence. FadeIn tweens to the cover colour,
 * then chains into FadeOut or calls back; FadeOut tweens to transparent and disables the canvas.
 * Each new fade first ends the running one, and StopFade forces the hidden state at once.
 */
#include "game/screens/FadeScreenController.h"

#include "engine/anim/Tweens.h"

namespace game {

void FadeScreenController::OnWake() {
    SceneComponentSingleton::OnWake();
    // A duplicate that is not the registered instance does not get kept across scenes.
    if (IsInstance()) SetDontDestroy();
}

void FadeScreenController::OnDestroyed() {
    SceneComponentSingleton::OnDestroyed();
    _sequence.Kill(false);
}

engine::Tween FadeScreenController::ColorTween(engine::Color end, float duration) {
    // The lambdas hold this reference instead of the controller. With no image they read
    // transparent and write nothing.
    engine::Ref<engine::Image> image = _fadeImage;
    return engine::Tweens::ColorTo([image] { return image ? image->color : engine::Color(0, 0, 0, 0); },
                                   [image](engine::Color c) {
                                       if (auto* i = image.get()) i->color = c;
                                   },
                                   end, duration, image.get());
}

void FadeScreenController::SetCanvasEnabled(bool on) {
    if (auto* canvas = _canvas.get()) canvas->set_enabled(on);
}

void FadeScreenController::FadeIn(float fadeLength, bool manualFadeout, Action callback) {
    // Killed, not completed as in FadeOut; the new cover starts from the image's current colour.
    _sequence.Kill(false);
    if (auto* image = _fadeImage.get()) image->raycastTarget = true;
    SetCanvasEnabled(true);
    _sequence = engine::Tweens::NewSequence();
    _sequence.Append(ColorTween(_color, fadeLength)).SetTarget(this);
    engine::Ref<FadeScreenController> self(this);
    _sequence.OnComplete([self, fadeLength, manualFadeout, callback] {
        auto* fade = self.get();
        if (!fade) return;
        // The callback travels on to FadeOut, so an automatic 0.5 s fade calls back after about 1
        // s.
        if (!manualFadeout)
            fade->FadeOut(fadeLength, 0, callback);
        else if (callback)
            callback();
    });
}

void FadeScreenController::FadeOut(float fadeLength, float delay, Action callback) {
    // Completing can put a new sequence into the member, so the old handle is kept for comparison.
    engine::Sequence running = _sequence;
    running.Complete();
    // Completing an automatic fade-in starts its own uncovering: end that one too, so only one
    // sequence ever drives the image.
    if (!(_sequence == running)) _sequence.Complete();

    _sequence = engine::Tweens::NewSequence();
    _sequence.AppendInterval(delay).Append(ColorTween(engine::Color(0, 0, 0, 0), fadeLength)).SetTarget(this);
    engine::Ref<FadeScreenController> self(this);
    _sequence.OnComplete([self, callback] {
        auto* fade = self.get();
        if (!fade) return;
        if (auto* image = fade->_fadeImage.get()) image->raycastTarget = false;
        // Disabled before the callback, so a fade started there keeps its canvas on.
        fade->SetCanvasEnabled(false);
        if (callback) callback();
    });
}

void FadeScreenController::StopFade() {
    // Running fades finish first, so the hidden state set below has the last word.
    engine::Sequence running = _sequence;
    running.Complete();
    if (!(_sequence == running)) _sequence.Complete();
    SetCanvasEnabled(false);
    if (auto* image = _fadeImage.get()) {
        image->color = engine::Color(0, 0, 0, 0);
        image->raycastTarget = true;
    }
}

}  // namespace game
