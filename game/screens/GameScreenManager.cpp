#include "game/screens/GameScreenManager.h"

#include "engine/core/Log.h"
#include "game/core/AppEventsController.h"
#include "game/core/CrossSceneController.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/UIFieldController.h"
#include "game/online/AnalyticsController.h"

namespace game {

void GameScreenManager::Initialize() {
    _fieldViewShown = true;
    _locationShown = false;
    if (CrossSceneController::ShowImmediateLocation()) {
        StartCoroutine(ShowLocationLater());
        return;
    }
    _levelStarted = true;
    AppEventsController::LogAction(EAppEvent::GameEnable);
}

void GameScreenManager::SwitchByQuest(int upgradeObjectId) {
    _lastQuestSlot = upgradeObjectId;
    TrackLevelFinish();
    // Until the location view exists the player stays on the field; the request is kept and said.
    engine::Log::Warning(
        "GameScreenManager -> SwitchToLocationScreen -> no location view yet, the field stays; questItemOpen = '{0}'",
        upgradeObjectId);
}

void GameScreenManager::TrackLevelFinish() {
    GameFieldDataController* field = GameDataController::GameFieldDataController();
    if (!field) {
        engine::Log::Warning("GameScreenManager -> TrackLevelFinish -> no field store");
        return;
    }
    // The field screen keeps no session clock yet: the finish goes out with a zero session time.
    auto* view = UIFieldController::Instance();
    const float idle = view ? view->IdleTimeSec() : 0.f;
    AnalyticsController::TrackLevelFinish(0.f, idle, *field, false, EAnalyticsFlags::AppMetrica);
}

engine::Routine GameScreenManager::ShowLocationLater() {
    co_await engine::WaitForSeconds(ShowLocationDelay);
    // The location view does not exist yet: the player stays on the field and the level starts,
    // so the field plays (automatic generators need the game state) instead of waiting for nothing.
    engine::Log::Warning("GameScreenManager -> SwitchToLocationScreen -> no location view yet, the field stays");
    _levelStarted = true;
    AppEventsController::LogAction(EAppEvent::GameEnable);
}

}  // namespace game
