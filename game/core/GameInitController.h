#pragma once
// The game shell's loader: on the shell's first frame it puts the level-start screen up, loads
// "L3_Location" (when the mode has a location) and "L4_Gameplay" additively, one after the other,
// starts the location and game screen managers and then lets the level-start screen go.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/core/EGameMode.h"
#include "game/core/SceneComponentSingleton.h"

namespace game {

class LocationItem;

class GameInitController : public SceneComponentSingleton<GameInitController> {
public:
    using Action = std::function<void()>;

    // One pending additive load.
    struct L {
        std::string SceneName;
        Action Callback;
        engine::RoutineHandle routine;
    };

    // The level-start screen as this loader drives it; set by the screen (empty: nothing shown).
    struct LevelStartInfo {
        std::function<void(EGameMode, LocationItem*, bool allowSkip, Action invokeCallback, Action finishCallback)> Show;
        std::function<void()> SetAllowSkip;
    };
    static void SetLevelStartInfo(LevelStartInfo info);

    bool IsLoading = false;

    void OnWake() override;
    void Start() override;
    void OnDisable() override;

    // Both arguments are read by the shell's components from CrossSceneController instead.
    virtual void Initialize(bool showNarrativeOnLocation, bool manualFadeout);
    virtual void LoadScenes(const std::shared_ptr<LocationItem>& locationItem, Action callback);
    virtual void OnLoadedGame();
    virtual void LoadLocation(const std::shared_ptr<LocationItem>& locationItem, Action callback);
    virtual void LoadGame(Action callback);
    virtual void LoadScene(const std::string& sceneName, Action callback);
    virtual void UnloadScene(const std::string& sceneName, Action callback);
    void ShowLocationStartInfo(EGameMode gameMode, LocationItem* locationItem, Action invokeCallback,
                               Action finishCallback);

    LocationItem* CurrentLocation() const { return _currentLocation.get(); }
    bool HasPendingLoad(const std::string& sceneName) const { return _loads.count(sceneName) != 0; }

private:
    engine::Routine LoadSceneRoutine(std::string sceneName, Action finishCallback);
    engine::Routine UnloadSceneRoutine(std::string sceneName, Action callback);
    void OnSceneLoadFinished(const std::string& sceneName);

    // Shared: the mode switch may drop the locations model while the shell still shows this one.
    std::shared_ptr<LocationItem> _currentLocation;
    std::map<std::string, L> _loads;
};

}  // namespace game
