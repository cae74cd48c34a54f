#pragma once
// The one whole-screen fade: covers the screen with a colour while scenes switch and uncovers it,
// on its own or when the loader says so. Lives from the loading scene to the end of the app.
#include <functional>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/SceneComponentSingleton.h"

namespace game {

class FadeScreenController : public SceneComponentSingleton<FadeScreenController> {
public:
    using Action = std::function<void()>;
    static constexpr float DEFAULT_FADE_LENGTH = 0.5f;

    // Automatic: uncovers as soon as it is covered and calls back when uncovered. Manual: calls
    // back once covered (when given) and stays until FadeOut or StopFade.
    void FadeIn(float fadeLength, bool manualFadeout, Action callback);
    void FadeOut(float fadeLength, float delay, Action callback);
    void StopFade();

    void OnWake() override;
    void OnDestroyed() override;

    // Set by the builder.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Image> _fadeImage;
    engine::Color _color{0, 0, 0, 1};

    const engine::Sequence& sequence() const { return _sequence; }

private:
    engine::Tween ColorTween(engine::Color end, float duration);
    void SetCanvasEnabled(bool on);
    engine::Sequence _sequence;
};

}  // namespace game
