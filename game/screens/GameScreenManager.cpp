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
    _fieldViewShown = false;
    _locationShown = true;
}

}  // namespace game
