/*
 * Brings up the location and gameplay scenes one after the other, as a chain of callbacks that
 * starts in Start and ends in OnLoadedGame. Pending loads are kept by scene name in _loads:
 * LoadScene adds a record, and OnSceneLoadFinished removes it and runs its callback. The
 * level-start screen is reached only through the functions stored by SetLevelStartInfo, so they
 * must be set before Start to have it shown.
 */
#include "game/core/GameInitController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/core/CrossSceneController.h"
#include "game/core/GameConstants.h"
#include "game/core/RoutineExecutor.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationScreenManager.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/FadeScreenController.h"
#include "game/screens/GameScreenManager.h"

namespace game {

namespace {
struct LevelStartInfoSlot {
    GameInitController::LevelStartInfo info;
};
// The slot lives with the runtime's singletons rather than in a controller, so the functions can
// be set before a controller exists.
LevelStartInfoSlot& InfoSlot() { return engine::Runtime::Current().Singletons().Get<LevelStartInfoSlot>(); }
}  // namespace

void GameInitController::SetLevelStartInfo(LevelStartInfo info) { InfoSlot().info = std::move(info); }

void GameInitController::OnWake() {
    IsLoading = false;
    _loads.clear();
    SceneComponentSingleton::OnWake();
}

void GameInitController::Start() {
    Initialize(CrossSceneController::ShowImmediateLocation(), CrossSceneController::ManualFadeout());
}

// Picks the location, puts the start screen up and begins the chain. Only the Default mode looks
// for a location; in the other modes it stays null and LoadScenes takes its last branch.
void GameInitController::Initialize(bool /*showNarrativeOnLocation*/, bool /*manualFadeout*/) {
    // A call made while the flag is set does nothing.
    if (IsLoading) return;
    std::shared_ptr<LocationItem> location;
    if (GameDataController::GameMode() == EGameMode::Default)
        if (auto* locations = GameDataController::LocationDataController()) location = locations->CurrentLocationItemPtr();
    const EGameMode gameMode = GameDataController::GameMode();
    // Must be set before LoadScenes, which can run the callback within the call. Set afterwards,
    // the flag would stay true.
    IsLoading = true;
    AnalyticsController::AdditionalData().TriggerStartLevelLoading();
    engine::Log::Info("GameInitCont roller -> Initialize");
    ShowLocationStartInfo(gameMode, location.get(), nullptr, nullptr);
    // The continuations hold a Ref and test it before use, so the chain simply ends when the
    // loader is no longer there.
    engine::Ref<GameInitController> self(this);
    LoadScenes(location, [self] {
        if (auto* loader = self.get()) loader->IsLoading = false;
    });
}

// Has three ways in: a location is already held, a new one is given, or there is none. All of them
// unload the old gameplay scene before loading it again, and all end in loadedGame.
void GameInitController::LoadScenes(const std::shared_ptr<LocationItem>& locationItem, Action callback) {
    engine::Ref<GameInitController> self(this);
    auto loadedGame = [self, callback] {
        auto* loader = self.get();
        if (!loader) return;
        loader->OnLoadedGame();
        if (callback) callback();
    };
    // The held location keeps its scene, so only gameplay is replaced; locationItem is not looked
    // at on this path.
    if (_currentLocation) {
        UnloadScene(GameConstants::GameplayScene, [self, loadedGame] {
            if (auto* loader = self.get()) loader->LoadGame(loadedGame);
        });
        return;
    }
    if (locationItem) {
        // Stored before the load starts because OnLoadedGame later tests it to decide whether the
        // location manager is initialized.
        _currentLocation = locationItem;
        LoadLocation(locationItem, [self, loadedGame] {
            auto* loader = self.get();
            if (!loader) return;
            // An entry without a location may have left a gameplay scene behind.
            loader->UnloadScene(GameConstants::GameplayScene, [self, loadedGame] {
                if (auto* l = self.get()) l->LoadGame(loadedGame);
            });
        });
        return;
    }
    // No location in this mode: the caller hears at once, and again when the field has loaded.
    UnloadScene(GameConstants::GameplayScene, [self, loadedGame] {
        if (auto* loader = self.get()) loader->LoadGame(loadedGame);
    });
    // The callback must bear being run twice on this path. The one from Initialize does, since it
    // only clears IsLoading.
    if (callback) callback();
}

// Runs once gameplay loading has finished. The location manager is initialized before the game
// screens, and skipping the start screen is allowed only after both.
void GameInitController::OnLoadedGame() {
    if (_currentLocation)
        if (auto* manager = LocationScreenManager::Instance()) manager->Initialize();
    if (auto* screens = GameScreenManager::Instance())
        screens->Initialize();
    else
        engine::Log::Warning("GameInitController -> OnLoadedGame -> no GameScreenManager");
    if (auto& allowSkip = InfoSlot().info.SetAllowSkip) allowSkip();
}

void GameInitController::LoadLocation(const std::shared_ptr<LocationItem>& locationItem, Action callback) {
    engine::Ref<GameInitController> self(this);
    LoadScene(GameConstants::LocationScene, [self, locationItem, callback] {
        if (!self.get()) return;
        auto* manager = LocationScreenManager::Instance();
        // On true the manager has taken over the callback. With no manager, or on false, it is run
        // below, so that LoadGame still follows.
        if (manager && manager->LoadLocation(locationItem, false, callback)) return;
        // Without the location the field must still come up.
        engine::Log::Warning("GameInitController -> LoadLocation -> the location was not placed, the game goes on");
        if (callback) callback();
    });
}

void GameInitController::LoadGame(Action callback) {
    LoadScene(GameConstants::GameplayScene, [callback] {
        if (callback) callback();
    });
}

// Starts an additive load, or joins the one already pending for that name.
void GameInitController::LoadScene(const std::string& sceneName, Action callback) {
    engine::Log::Info("GameInitController -> LoadScene sceneName = '{0}'", sceneName);
    auto it = _loads.find(sceneName);
    if (it != _loads.end()) {
        engine::Log::Warning("GameInitController -> LoadScene -> Loading -> sceneName = '{0}'", sceneName);
        // The new callback takes the place of the earlier one, which is then not run; no second
        // routine is started.
        it->second.Callback = std::move(callback);
        return;
    }
    // The record has to exist before the routine starts, since the routine checks for it and the
    // finish handler takes the callback from it.
    L& record = _loads[sceneName];
    record.SceneName = sceneName;
    record.Callback = std::move(callback);
    engine::Ref<GameInitController> self(this);
    auto handle = RoutineExecutor::LocalExecute(LoadSceneRoutine(sceneName, [self, sceneName] {
                                                    if (auto* loader = self.get()) loader->OnSceneLoadFinished(sceneName);
                                                }),
                                                gameObject());
    // The routine may have finished within the call.
    auto again = _loads.find(sceneName);
    // If the routine has already finished, its record was erased and the reference above is dead,
    // hence the second lookup instead of using record.
    if (again != _loads.end()) again->second.routine = handle;
}

void GameInitController::OnSceneLoadFinished(const std::string& sceneName) {
    auto it = _loads.find(sceneName);
    // No record is left after OnDisable has cleared the map; the finish is then ignored.
    if (it == _loads.end()) return;
    Action callback = std::move(it->second.Callback);
    // Erased before the callback runs, so that the callback can load the same scene again without
    // meeting its own old record.
    _loads.erase(it);
    if (callback) callback();
}

// The parameters are taken by value because the coroutine keeps its own copies across the waits,
// when the caller's string may be gone.
engine::Routine GameInitController::LoadSceneRoutine(std::string sceneName, Action finishCallback) {
    auto load = engine::Runtime::Current().Scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    load->allowSceneActivation = false;
    {
        // Holds until progress reaches 0.9: at 0.85 it waits on, at 0.9 it goes on to activation.
        // The isDone test lets a load that ended early leave the wait as well.
        auto w = engine::WaitWhile([load] { return load->progress() < 0.9f && !load->isDone(); });
        co_await w;
    }
    if (!HasPendingLoad(sceneName))
        engine::Log::Warning("GameInitController -> LoadSceneRoutine -> NotContains -> sceneName = '{0}'", sceneName);
    load->allowSceneActivation = true;
    {
        auto w = engine::Wait(load);
        co_await w;
    }
    if (load->failed())
        engine::Log::Error("GameInitController -> LoadSceneRoutine -> failed -> sceneName = '{0}' error = '{1}'", sceneName,
                           load->error());
    // Runs after a failed load too, so the record is removed and the chain goes on.
    if (finishCallback) finishCallback();
}

void GameInitController::UnloadScene(const std::string& sceneName, Action callback) {
    RoutineExecutor::LocalExecute(UnloadSceneRoutine(sceneName, std::move(callback)), gameObject());
}

engine::Routine GameInitController::UnloadSceneRoutine(std::string sceneName, Action callback) {
    auto& scenes = engine::Runtime::Current().Scenes();
    engine::Scene* scene = scenes.GetSceneByName(sceneName);
    // A scene that is unknown or not loaded skips the wait, and the callback runs straight away.
    // LoadScenes relies on this when there is no gameplay scene to remove yet.
    if (scene && scene->isLoaded()) {
        auto unload = scenes.UnloadSceneAsync(scene);
        auto w = engine::Wait(unload);
        co_await w;
    }
    if (callback) callback();
}

void GameInitController::OnDisable() {
    // Stops the routines before their records go; the callbacks are dropped without being run.
    for (auto& [name, record] : _loads)
        if (record.routine) RoutineExecutor::Stop(record.routine);
    _loads.clear();
}

// Shows the start screen with skipping off, then stops the fade. When no Show function is set,
// both callbacks are discarded unrun, but the fade is still stopped.
void GameInitController::ShowLocationStartInfo(EGameMode gameMode, LocationItem* locationItem, Action invokeCallback,
                                               Action finishCallback) {
    engine::Log::Info("GameInitController -> ShowLocationStartInfo");
    if (auto& show = InfoSlot().info.Show) show(gameMode, locationItem, false, std::move(invokeCallback), std::move(finishCallback));
    if (auto* fade = FadeScreenController::Instance()) fade->StopFade();
}

}  // namespace game
