#pragma once
// The one way between full scenes: switches are serialised, covered by the whole-screen fade and
// always pass through "L5_Empty" so the old scene is released before the new one is built.
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticValue.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/core/EScene.h"

namespace game {

class ScenesController : public CreatedComponentSingleton<ScenesController> {
public:
    static constexpr float FadeLength = 0.5f;
    static constexpr double AutoFadeOutDelay = 1.0;

    static void LoadLoading(bool withFade, bool manualFadeOut);
    static void LoadMenu(bool withFade, bool manualFadeOut);
    static void LoadGame(bool showImmediateLocation, bool withFade, bool manualFadeOut);

    // The table's name, or empty.
    static std::string GetSceneName(EScene sceneId);
    // Exact (case-sensitive) match, else NONE.
    static EScene GetSceneId(const std::string& sceneName);
    static const std::map<EScene, std::string>& Scenes();

    static bool IsLoading() { return _isLoading.Get(); }

    // The engine's scene notifications passed on (additive scenes included).
    engine::Event<engine::Scene&, engine::LoadSceneMode> onSceneLoaded;
    engine::Event<engine::Scene&> onSceneUnloaded;

    void OnWake() override;
    void OnDestroyed() override;

private:
    static void LoadScene(EScene sceneId, bool withFade, bool manualFadeOut);
    void LoadScene(const std::string& sceneName, bool withFade, bool manualFadeOut);
    engine::Routine LoadSceneRoutine(std::string sceneName, bool withFade, bool manualFadeOut);
    void OnLoad(const std::string& sceneName);
    void OnActive(const std::string& sceneName);
    // A load that cannot finish: logged, the flag cleared and the fade released.
    void OnFailed(const std::string& sceneName, const std::string& error);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(engine::Scene& scene);

    engine::RoutineHandle _loadingRoutine;
    bool _subscribed = false;
    static inline engine::StaticValue<bool> _isLoading{false};
};

}  // namespace game
