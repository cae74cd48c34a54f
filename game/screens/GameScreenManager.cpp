#include "game/screens/GameScreenManager.h"

#include "engine/core/Log.h"
#include "game/core/AppEventsController.h"
#include "game/core/CrossSceneController.h"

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

engine::Routine GameScreenManager::ShowLocationLater() {
    co_await engine::WaitForSeconds(ShowLocationDelay);
    // The location view does not exist yet: the player stays on the field and the level starts,
    // so the field plays (automatic generators need the game state) instead of waiting for nothing.
    engine::Log::Warning("GameScreenManager -> SwitchToLocationScreen -> no location view yet, the field stays");
    _levelStarted = true;
    AppEventsController::LogAction(EAppEvent::GameEnable);
}

}  // namespace game
