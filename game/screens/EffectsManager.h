#pragma once
// Plays a full-screen effect (coins raining, ...) over everything, switching its overlay on for the
// effect's length. An effect that is not registered plays nothing and never calls back.
#include <functional>
#include <map>

#include "engine/core/Object.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/screens/EEffect.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class IEffectItem;

class EffectsManager : public SceneComponentSingleton<EffectsManager> {
public:
    engine::Ref<engine::GameObject> _mainSceneObject;
    engine::Ref<engine::Canvas> _mainCanvas;
    engine::Ref<engine::GameObject> _fadeSceneObject;
    engine::Ref<engine::Canvas> _fadeCanvas;
    engine::Ref<engine::CanvasGroup> _fadeCanvasGroup;
    std::map<EEffect, engine::Ref<IEffectItem>> _effects;

    void Play(EEffect effect, std::function<void()> callback);

    void OnWake() override;

    // The overlay with the coin effects, placed in `scene`.
    static EffectsManager* PlaceInScene(engine::Scene& scene);

private:
    void SetOverlay(bool on);
};

}  // namespace game
