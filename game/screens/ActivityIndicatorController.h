#pragma once
// The busy overlay: a dimmed full-screen graphic that fades in while something runs (the social
// login) and out when it ends.
#include "engine/anim/Sequence.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/SceneComponentSingleton.h"

namespace game {

class ActivityIndicatorController : public SceneComponentSingleton<ActivityIndicatorController> {
public:
    static constexpr float FadeAlpha = 0.4f;
    static constexpr float FadeTime = 0.5f;

    // Set by the builder.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Image> _fadeImage;

    void LaunchIndicator();
    void StopIndicator(bool immediately);
    void OnDestroyed() override;

    // Places the overlay in `scene` (hidden).
    static ActivityIndicatorController* PlaceInScene(engine::Scene& scene);

private:
    engine::Sequence _fadeSequence;
};

}  // namespace game
