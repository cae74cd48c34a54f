/*
 * Relays the engine's scene and application callbacks as events, through a single instance that
 * subscribes on waking and lets go when destroyed. A scene's load mode is remembered by handle
 * when it loads, because the unload notification brings only the scene. Where a callback also
 * posts to the app event bus, its own listeners run first.
 */
#include "game/core/AppCallbacksManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/AppEventsController.h"
#include "game/online/FacebookController.h"
#include "game/shop/AdsController.h"
#include "game/shop/InAppPurchasesManager.h"

namespace game {

void AppCallbacksManager::OnWake() {
    CreatedComponentSingleton::OnWake();
    // A duplicate stops here, before it can subscribe and have every scene event relayed twice.
    if (!IsInstance()) return;
    SetDontDestroy();
    auto& scenes = engine::Runtime::Current().Scenes();
    // Each Remove before its Add keeps one subscription even if waking runs again.
    scenes.sceneLoaded.Remove(this, &AppCallbacksManager::OnSceneLoadedHandler);
    scenes.sceneLoaded.Add(this, &AppCallbacksManager::OnSceneLoadedHandler);
    scenes.sceneUnloaded.Remove(this, &AppCallbacksManager::OnSceneUnloadedHandler);
    scenes.sceneUnloaded.Add(this, &AppCallbacksManager::OnSceneUnloadedHandler);
    scenes.activeSceneChanged.Remove(this, &AppCallbacksManager::OnActiveSceneChangedHandler);
    scenes.activeSceneChanged.Add(this, &AppCallbacksManager::OnActiveSceneChangedHandler);
}

void AppCallbacksManager::OnDestroyed() {
    CreatedComponentSingleton::OnDestroyed();
    // At shutdown the runtime may be gone already, and its scene service with it.
    if (!engine::Runtime::HasCurrent()) return;
    auto& scenes = engine::Runtime::Current().Scenes();
    scenes.sceneLoaded.RemoveAllOf(this);
    scenes.sceneUnloaded.RemoveAllOf(this);
    scenes.activeSceneChanged.RemoveAllOf(this);
}

void AppCallbacksManager::OnSceneLoadedHandler(engine::Scene& scene, engine::LoadSceneMode mode) {
    engine::Log::Info("AppCallbacksManager -> OnSceneLoaded -> scene = '{0}'", scene.name());
    _loadedScenes[scene.handle()] = mode;
    onSceneLoaded.Invoke(scene, mode);
    AppEventsController::LogAction(EAppEvent::App_SceneLoaded);
}

void AppCallbacksManager::OnSceneUnloadedHandler(engine::Scene& scene) {
    engine::Log::Info("AppCallbacksManager -> OnSceneUnloaded -> scene = '{0}'", scene.name());
    auto it = _loadedScenes.find(scene.handle());
    // A scene whose load was not recorded counts as Single. The mode matters to listeners:
    // AppEventsController clears its scene tier only on Single.
    engine::LoadSceneMode mode = it == _loadedScenes.end() ? engine::LoadSceneMode::Single : it->second;
    onSceneUnloaded.Invoke(scene, mode);
    // AppEventsController clears its short tier while onSceneUnloaded runs, so listeners that were
    // in that tier before the unload do not get this event.
    AppEventsController::LogAction(EAppEvent::App_SceneUnloaded);
}

void AppCallbacksManager::OnActiveSceneChangedHandler(engine::Scene* previous, engine::Scene* next) {
    engine::Log::Info("AppCallbacksManager -> OnActiveSceneChanged -> sceneA = '{0}' sceneB = '{1}'",
                      previous ? previous->name() : std::string(), next ? next->name() : std::string());
    onSceneChanged.Invoke();
}

void AppCallbacksManager::OnApplicationPause(bool paused) {
    onApplicationPause.Invoke(paused);
    if (paused) return;
    // Coming back from a video ad, a purchase or a login does not count as a return from the
    // background. The pause listeners above are told in either case.
    if (AdsController::IsShowVideoAd() || InAppPurchasesManager::WaitPurchase() || FacebookController::WaitLogin())
        return;
    AppEventsController::LogAction(EAppEvent::App_from_minimize);
}

void AppCallbacksManager::OnApplicationFocus(bool hasFocus) { onApplicationFocus.Invoke(hasFocus); }

void AppCallbacksManager::OnAppQuit() {
    CreatedComponentSingleton::OnAppQuit();
    onApplicationQuit.Invoke();
}

}  // namespace game
