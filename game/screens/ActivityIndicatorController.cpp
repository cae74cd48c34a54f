/*
 * Fades a black image on its own canvas between alpha 0 and 0.4. Launch and stop share one
 * sequence, and each kills the running one before starting its own, so the latest call wins. The
 * canvas and image are switched on before fading in and off only after fading out.
 */
#include "game/screens/ActivityIndicatorController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {
constexpr int kSortOrder = 950;

// The Ref keeps both lambdas harmless once the image is gone, and SetTarget lets
// Tweens::Kill(image) find the tween.
engine::Tween AlphaTween(engine::Image* image, float alpha, float duration) {
    engine::Ref<engine::Image> ref(image);
    return engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                                [ref](float a) {
                                    if (ref) ref->color.a = a;
                                },
                                alpha, duration)
        .SetTarget(image);
}
}  // namespace

void ActivityIndicatorController::LaunchIndicator() {
    engine::Image* image = _fadeImage.get();
    if (!image) return;
    // Killing comes before switching on, so the closing callback of an earlier stop cannot hide
    // the overlay again.
    engine::Tweens::Kill(image);
    _fadeSequence.Kill();
    if (auto* canvas = _canvas.get()) canvas->set_enabled(true);
    image->gameObject()->SetActive(true);
    _fadeSequence = engine::Tweens::NewSequence();
    // The zero-length tween resets alpha to 0, so each launch fades in from the start.
    _fadeSequence.Append(AlphaTween(image, 0, 0)).Append(AlphaTween(image, FadeAlpha, FadeTime));
}

void ActivityIndicatorController::StopIndicator(bool immediately) {
    engine::Image* image = _fadeImage.get();
    if (!image) return;
    engine::Tweens::Kill(image);
    _fadeSequence.Kill();
    engine::Ref<ActivityIndicatorController> self(this);
    _fadeSequence = engine::Tweens::NewSequence();
    // Fades from the current alpha, even halfway through a launch. An immediate stop uses duration
    // 0 but still goes through the same callback.
    _fadeSequence.Append(AlphaTween(image, 0, immediately ? 0.f : FadeTime)).AppendCallback([self] {
        if (!self) return;
        if (auto* img = self->_fadeImage.get()) img->gameObject()->SetActive(false);
        if (auto* canvas = self->_canvas.get()) canvas->set_enabled(false);
    });
}

void ActivityIndicatorController::OnDestroyed() {
    SceneComponentSingleton::OnDestroyed();
    _fadeSequence.Kill(false);
}

ActivityIndicatorController* ActivityIndicatorController::PlaceInScene(engine::Scene& scene) {
    engine::GameObject* root = ScreenBuild::CanvasRoot("ActivityIndicator", scene, kSortOrder);
    auto* image = ScreenBuild::Stretch("Fade", root)->gameObject()->AddComponent<engine::Image>();
    image->color = engine::Color(0, 0, 0, 0);
    image->gameObject()->SetActive(false);
    auto* canvas = root->GetComponent<engine::Canvas>();
    canvas->set_enabled(false);
    auto* indicator = root->AddComponent<ActivityIndicatorController>();
    indicator->_canvas = canvas;
    indicator->_fadeImage = image;
    // Activated once the references are set; the disabled canvas and inactive image keep it
    // hidden.
    root->SetActive(true);
    return indicator;
}

}  // namespace game
