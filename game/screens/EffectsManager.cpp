/*
 * Builds a canvas tree with ready-made coin emitters and shows its overlay while one of them
 * plays. PlaceInScene creates the objects, hands the manager its references and registers an item
 * per effect; OnWake puts overlay and fade into their hidden state. Play looks an item up,
 * switches the shared overlay on and passes a completion callback that switches it off again.
 */
#include "game/screens/EffectsManager.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticles.h"
#include "game/screens/EffectParticlesItem.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr int kSortOrder = 900;

// Coins falling from the top edge over the whole width.
EffectParticlesItem* CoinsRain(engine::GameObject* parent, const char* name, int coins, float seconds) {
    auto* rect = ScreenBuild::Box(name, parent, {0.5f, 1}, {0, 40}, {1080, 10});
    engine::GameObject* go = rect->gameObject();
    auto* emitter = go->AddComponent<engine::ParticleEmitter>();
    emitter->looping = false;
    emitter->playOnAwake = false;
    emitter->duration = seconds * 0.5f;
    emitter->startLifetime = engine::ParticleRange(seconds * 0.6f, seconds * 0.8f);
    emitter->startSpeed = engine::ParticleRange(200, 420);
    emitter->startSize = engine::ParticleRange(60, 90);
    emitter->gravity = {0, -1400, 0};
    // Spreads the whole count over the emission window, which is half the effect: 24 coins in 1.5
    // s gives 0.75 s and 32 coins per second. A zero length would divide by zero.
    emitter->rateOverTime = static_cast<float>(coins) / emitter->duration;
    emitter->shapeRadius = 540;
    emitter->emitAngle = 270;
    emitter->spreadAngle = 40;
    emitter->sprite = "coin";
    go->AddComponent<engine::UIParticles>();
    auto* item = go->AddComponent<EffectParticlesItem>();
    item->_sceneObject = go;
    item->_time = seconds;
    item->_particleSystems.emplace_back(emitter);
    // Inactive and with playOnAwake off, so building the scene starts no coins.
    go->SetActive(false);
    return item;
}

}  // namespace

EffectsManager* EffectsManager::PlaceInScene(engine::Scene& scene) {
    engine::GameObject* root = ScreenBuild::CanvasRoot("Effects", scene, kSortOrder);
    auto* main = ScreenBuild::Stretch("Overlay", root);
    auto* mainCanvas = main->gameObject()->AddComponent<engine::Canvas>();
    mainCanvas->overrideSorting = true;
    mainCanvas->sortingOrder = kSortOrder;
    auto* fade = ScreenBuild::Stretch("Fade", root);
    auto* fadeCanvas = fade->gameObject()->AddComponent<engine::Canvas>();
    auto* fadeGroup = fade->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* manager = root->AddComponent<EffectsManager>();
    manager->_mainSceneObject = main->gameObject();
    manager->_mainCanvas = mainCanvas;
    manager->_fadeSceneObject = fade->gameObject();
    manager->_fadeCanvas = fadeCanvas;
    manager->_fadeCanvasGroup = fadeGroup;
    // Both effects are children of the overlay object, so they can show only while SetOverlay has
    // it active.
    manager->_effects[EEffect::COINS_2] = CoinsRain(main->gameObject(), "Coins2", 24, 1.5f);
    manager->_effects[EEffect::COINS_3] = CoinsRain(main->gameObject(), "Coins3", 40, 2.0f);
    root->SetActive(true);
    return manager;
}

void EffectsManager::OnWake() {
    SceneComponentSingleton::OnWake();
    SetOverlay(false);
    // The fade layer starts fully off and takes no input. Each reference is checked, so an unset
    // one is skipped.
    if (engine::GameObject* fade = _fadeSceneObject.get()) fade->SetActive(false);
    if (engine::Canvas* canvas = _fadeCanvas.get()) canvas->set_enabled(false);
    if (engine::CanvasGroup* group = _fadeCanvasGroup.get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void EffectsManager::SetOverlay(bool on) {
    if (engine::GameObject* main = _mainSceneObject.get()) main->SetActive(on);
    if (engine::Canvas* canvas = _mainCanvas.get()) canvas->set_enabled(on);
}

void EffectsManager::Play(EEffect effect, std::function<void()> callback) {
    auto it = _effects.find(effect);
    // Returns before the overlay goes on, since no item would be there to switch it off.
    if (it == _effects.end() || !it->second) return;
    SetOverlay(true);
    // Tested when the effect ends: if the manager is gone by then, the overlay is left alone but
    // the callback still runs.
    engine::Ref<EffectsManager> self(this);
    it->second->Play([self, callback = std::move(callback)] {
        // Hidden before the callback, so a callback that plays another effect keeps its overlay.
        if (self) self->SetOverlay(false);
        if (callback) callback();
    });
}

}  // namespace game
