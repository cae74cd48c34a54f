#include "game/locations/LocationScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/locations/LocationItem.h"
#include "game/rewards/TutorialData.h"

namespace game {

bool LocationScreenManager::LoadLocation(LocationItem* locationItem, bool /*sync*/, Action callback) {
    engine::GameObject* parent = _locationParent.get();
    if (!parent) {
        engine::Log::Error("LocationScreenManager -> LoadLocation -> no location parent");
        return false;
    }
    if (!locationItem) {
        engine::Log::Error("LocationScreenManager -> LoadLocation -> no location");
        return false;
    }
    if (auto* old = _locationObject.get()) engine::GameObject::Destroy(old);
    // The location's own picture and upgrades come with the location view; its object stands here.
    auto* location = engine::GameObject::Create("Location_" + std::to_string(locationItem->LocationIndex()), parent);
    _locationObject = engine::Ref<engine::GameObject>(location);
    _fieldViewCurrent = false;
    if (callback) callback();
    return true;
}

void LocationScreenManager::Initialize() {
    // The location sits below the field; the field view is the one shown.
    _fieldViewCurrent = true;
}

void LocationScreenManager::SwitchToLocationScreen(bool animated, bool canOpenUpgrades, bool /*async*/,
                                                   Action initCallback, Action finishCallback,
                                                   EUpgradeItem questItemOpen) {
    if (!_hasLocationView) {
        engine::Log::Warning("LocationScreenManager -> SwitchToLocationScreen -> no location view");
        return;
    }
    TutorialData::FinishTutorialStep(ETutorialStep::SwipeToLocation);
    // The first request's callbacks are the only ones that run.
    if (_switchToLocationRunning) {
        engine::Log::Warning("LocationScreenManager -> SwitchToLocationScreen -> a switch is running, dropped");
        return;
    }
    _switchToLocationRunning = true;
    _lastAnimated = animated;
    _lastCanOpenUpgrades = canOpenUpgrades;
    _lastOpenQuestItem = questItemOpen;
    StartCoroutine(SwitchToLocationRoutine(std::move(initCallback), std::move(finishCallback)));
}

engine::Routine LocationScreenManager::SwitchToLocationRoutine(Action initCallback, Action finishCallback) {
    _isSwitchingScreen = true;
    co_await engine::NextFrame();
    // Prepared: the caller hides its interface while the view still moves.
    if (initCallback) initCallback();
    co_await engine::NextFrame();
    _isSwitchingScreen = false;
    _isGameScreen = false;
    _fieldViewCurrent = false;
    _switchToLocationRunning = false;
    if (finishCallback) finishCallback();
}

void LocationScreenManager::SwitchToGameScreen(bool animated, Action callback) {
    TutorialData::FinishTutorialStep(ETutorialStep::SwipeToGame);
    _isSwitchingScreen = true;
    if (!_hasLocationView || !animated) {
        // Nothing to move: the field is there at once.
        _isGameScreen = true;
        _isSwitchingScreen = false;
        _fieldViewCurrent = true;
        if (callback) callback();
        return;
    }
    StartCoroutine(SwitchToGameRoutine(std::move(callback)));
}

engine::Routine LocationScreenManager::SwitchToGameRoutine(Action callback) {
    co_await engine::NextFrame();
    _isGameScreen = true;
    _isSwitchingScreen = false;
    _fieldViewCurrent = true;
    if (callback) callback();
}

void LocationScreenManager::BuildScene(engine::Scene& scene) {
    auto* root = engine::GameObject::CreateInScene("LocationScreenManager", scene);
    auto* manager = root->AddComponent<LocationScreenManager>();
    manager->_locationParent = engine::Ref<engine::GameObject>(engine::GameObject::Create("LocationParent", root));
}

}  // namespace game
