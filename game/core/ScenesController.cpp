/*
 * Switches scenes through one coroutine, guarded by a loading flag. The public Load methods refuse
 * while the flag is set, then resolve the scene id to a name and start LoadSceneRoutine on the
 * instance. The routine covers the screen if asked, loads the empty scene, loads the target with
 * activation held back, activates it and uncovers the screen. It ends in OnActive or OnFailed, and
 * both clear the flag, so any new exit from the routine must go through one of them.
 */
#include "game/core/ScenesController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/core/CrossSceneController.h"
#include "game/core/GameConstants.h"
#include "game/screens/FadeScreenController.h"
#include "game/shop/AdsController.h"

namespace game {

namespace {
const char* TrueFalse(bool v) { return v ? "True" : "False"; }
}  // namespace

const std::map<EScene, std::string>& ScenesController::Scenes() {
    static const std::map<EScene, std::string> scenes = {
        {EScene::LOADING, GameConstants::LoadingScene},   {EScene::MENU, GameConstants::MenuScene},
        {EScene::GAME, GameConstants::GameScene},         {EScene::LOCATION, GameConstants::LocationScene},
        {EScene::GAMEPLAY, GameConstants::GameplayScene}, {EScene::EMPTY, GameConstants::EmptyScene},
    };
    return scenes;
}

std::string ScenesController::GetSceneName(EScene sceneId) {
    auto it = Scenes().find(sceneId);
    return it == Scenes().end() ? std::string() : it->second;
}

EScene ScenesController::GetSceneId(const std::string& sceneName) {
    for (const auto& [id, name] : Scenes())
        if (name == sceneName) return id;
    return EScene::NONE;
}

void ScenesController::LoadLoading(bool withFade, bool manualFadeOut) {
    if (IsLoading()) {
        engine::Log::Warning("ScenesController -> LoadGame -> IsLoading = {0}", TrueFalse(IsLoading()));
        return;
    }
    AdsController::CheckShowAdsBanner(true);
    LoadScene(EScene::LOADING, withFade, manualFadeOut);
}

void ScenesController::LoadMenu(bool withFade, bool manualFadeOut) {
    if (IsLoading()) {
        engine::Log::Warning("ScenesController -> LoadGame -> IsLoading = {0}", TrueFalse(IsLoading()));
        return;
    }
    AdsController::CheckShowAdsBanner(true);
    LoadScene(EScene::MENU, withFade, manualFadeOut);
}

void ScenesController::LoadGame(bool showImmediateLocation, bool withFade, bool manualFadeOut) {
    if (IsLoading()) {
        engine::Log::Warning("ScenesController -> LoadGame -> CanLoading = {0}", TrueFalse(IsLoading()));
        return;
    }
    // Stored before the load starts, so the value is already in place when the new scene arrives.
    CrossSceneController::SetShowImmediateLocation(showImmediateLocation);
    LoadScene(EScene::GAME, withFade, manualFadeOut);
}

void ScenesController::LoadScene(EScene sceneId, bool withFade, bool manualFadeOut) {
    const std::string sceneName = GetSceneName(sceneId);
    // An id without a table entry stops here, before the loading flag is set, so later requests
    // are still accepted.
    if (sceneName.empty()) {
        engine::Log::Warning("ScenesController -> LoadScene -> sceneId = {0}", engine::EnumToString(sceneId));
        return;
    }
    auto* loader = Instance();
    if (!loader) {
        engine::Log::Error("ScenesController -> LoadScene -> no loader (the application is quitting)");
        return;
    }
    loader->LoadScene(sceneName, withFade, manualFadeOut);
    // After the routine has started, so the arriving scene sees this request's value.
    CrossSceneController::SetManualFadeout(manualFadeOut);
}

void ScenesController::LoadScene(const std::string& sceneName, bool withFade, bool manualFadeOut) {
    // Set before the routine starts: if the routine reached its end at once, setting the flag
    // afterwards would overwrite the cleared value and block later switches.
    _isLoading = true;
    engine::Log::Info("ScenesController -> LoadScene -> scene = '{0}'", sceneName);
    _loadingRoutine = StartCoroutine(LoadSceneRoutine(sceneName, withFade, manualFadeOut));
}

// The name is taken by value because the coroutine outlives the caller's local string.
engine::Routine ScenesController::LoadSceneRoutine(std::string sceneName, bool withFade, bool manualFadeOut) {
    // Without a fade controller the switch runs uncovered; clearing withFade also skips the
    // fade-out at the end.
    if (!FadeScreenController::Instance()) withFade = false;
    if (withFade) {
        // The flag is shared by the fade callback and the wait condition, so it stays valid for
        // the callback even if this routine is stopped first.
        auto covered = std::make_shared<bool>(false);
        FadeScreenController::Instance()->FadeIn(FadeLength, manualFadeOut, [covered] { *covered = true; });
        auto w = engine::WaitUntil([covered] { return *covered; });
        co_await w;
    }

    auto& scenes = engine::Runtime::Current().Scenes();
    auto empty = scenes.LoadSceneAsync(GameConstants::EmptyScene, engine::LoadSceneMode::Single);
    {
        auto w = engine::Wait(empty);
        co_await w;
    }
    if (empty->failed()) {
        OnFailed(GameConstants::EmptyScene, empty->error());
        co_return;
    }
    co_await engine::NextFrame();

    auto load = scenes.LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    // Activation is held back so that OnLoad runs when the scene is ready but not yet live.
    load->allowSceneActivation = false;
    {
        // Ends at 0.9 of progress or when the load is done: 0.5 and not done keeps waiting, 0.5
        // and done moves on to the failure check.
        auto w = engine::WaitWhile([load] { return load->progress() < 0.9f && !load->isDone(); });
        co_await w;
    }
    if (load->failed()) {
        OnFailed(sceneName, load->error());
        co_return;
    }
    OnLoad(sceneName);
    load->allowSceneActivation = true;
    {
        auto w = engine::Wait(load);
        co_await w;
    }
    // Checked a second time because the load can still fail after activation is allowed.
    if (load->failed()) {
        OnFailed(sceneName, load->error());
        co_return;
    }
    co_await engine::NextFrame();

    // With manualFadeOut the screen stays covered until other code uncovers it. Otherwise the
    // cover is held for one more second, during which IsLoading is still true and new switches are
    // refused.
    if (withFade && !manualFadeOut) {
        co_await engine::WaitForSeconds(AutoFadeOutDelay);
        // The controller is fetched again because it may have gone during the waits. The fade-out
        // is not awaited, so OnActive follows while it is still running.
        if (auto* fade = FadeScreenController::Instance()) fade->FadeOut(FadeLength, 0, nullptr);
    }
    OnActive(sceneName);
}

void ScenesController::OnLoad(const std::string& sceneName) {
    engine::Log::Info("ScenesController -> LoadScene -> OnLoad -> scene = '{0}'", sceneName);
}

void ScenesController::OnActive(const std::string& sceneName) {
    engine::Log::Info("ScenesController -> LoadScene -> OnActive -> scene = '{0}'", sceneName);
    _loadingRoutine = {};
    _isLoading = false;
}

void ScenesController::OnFailed(const std::string& sceneName, const std::string& error) {
    // Left set, the flag would refuse every later switch; a covered screen would stay black.
    engine::Log::Error("ScenesController -> LoadScene -> failed -> scene = '{0}' error = '{1}'", sceneName, error);
    _loadingRoutine = {};
    _isLoading = false;
    if (auto* fade = FadeScreenController::Instance()) fade->StopFade();
}

void ScenesController::OnWake() {
    CreatedComponentSingleton::OnWake();
    // A copy that is not the instance leaves without subscribing, and _subscribed stays false for
    // OnDestroyed.
    if (!IsInstance()) return;
    SetDontDestroy();
    auto& scenes = engine::Runtime::Current().Scenes();
    scenes.sceneLoaded.Add(this, &ScenesController::OnSceneLoaded);
    scenes.sceneUnloaded.Add(this, &ScenesController::OnSceneUnloaded);
    _subscribed = true;
}

void ScenesController::OnDestroyed() {
    // Runtime::Current() is used only when a runtime still exists, since the component may be
    // destroyed after it has gone.
    if (_subscribed && engine::Runtime::HasCurrent()) {
        auto& scenes = engine::Runtime::Current().Scenes();
        scenes.sceneLoaded.Remove(this, &ScenesController::OnSceneLoaded);
        scenes.sceneUnloaded.Remove(this, &ScenesController::OnSceneUnloaded);
        _subscribed = false;
    }
    CreatedComponentSingleton::OnDestroyed();
}

void ScenesController::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    engine::Log::Info("ScenesController -> OnSceneLoaded -> scene = {0}", scene.name());
    onSceneLoaded.Invoke(scene, mode);
}

void ScenesController::OnSceneUnloaded(engine::Scene& scene) {
    engine::Log::Info("ScenesController -> OnSceneUnloaded -> scene = {0}", scene.name());
    onSceneUnloaded.Invoke(scene);
}

}  // namespace game
