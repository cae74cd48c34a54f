#pragma once
// Fans the engine's scene notifications and the application's pause, focus and quit callbacks out
// as events, and posts the scene and return-from-background events on the app event bus.
#include <map>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticValue.h"
#include "game/core/CreatedComponentSingleton.h"

namespace game {

class AppCallbacksManager : public CreatedComponentSingleton<AppCallbacksManager> {
public:
    engine::Event<engine::Scene&, engine::LoadSceneMode> onSceneLoaded;
    engine::Event<engine::Scene&, engine::LoadSceneMode> onSceneUnloaded;
    engine::Event<> onSceneChanged;
    engine::Event<bool> onApplicationPause;
    engine::Event<bool> onApplicationFocus;
    engine::Event<> onApplicationQuit;

    static bool EnableLogs() { return _enableLogs.Get(); }
    static void SetEnableLogs(bool v) { _enableLogs = v; }

    void OnWake() override;
    void OnDestroyed() override;
    void OnAppQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void OnSceneLoadedHandler(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneUnloadedHandler(engine::Scene& scene);
    void OnActiveSceneChangedHandler(engine::Scene* previous, engine::Scene* next);

    std::map<int, engine::LoadSceneMode> _loadedScenes;  // by scene handle; entries are kept
    static inline engine::StaticValue<bool> _enableLogs{true};
};

}  // namespace game
