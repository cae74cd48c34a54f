/*
 * Turns screen events into one answer about where the player is. Each event from the global bus is
 * offered to all six parameters, which pick out their own enable/disable pair. The two getters
 * derive a state from the parameters on demand, so no combined state is stored. The location, menu
 * and gameplay parameters also carry a callback that has SoundManager recheck the music.
 */
#include "game/core/GameStateController.h"

#include "game/core/AppCallbacksManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/SoundManager.h"

namespace game {

bool GameStateLogsEnabled() { return GameStateController::EnableLogs(); }

GameStateController::GameStateController()
    : InLocation("InLocation", EAppEvent::LocationEnable, EAppEvent::LocationDisable, &OnChangeMusicEnvironment),
      InMenu("InMenu", EAppEvent::Menu_Enable, EAppEvent::Menu_Disable, &OnChangeMusicEnvironment),
      InGame("InGame", EAppEvent::GameEnable, EAppEvent::GameDisable),
      InGamePlay("InGamePlay", EAppEvent::GamePlayEnable, EAppEvent::GamePlayDisable, &OnChangeMusicEnvironment),
      InPopups("InPopups", EAppEvent::Popup_Enable, EAppEvent::Popup_Disable),
      InIapPopups("InIapPopups", EAppEvent::Iap_Popup_Enable, EAppEvent::Iap_Popup_Disable) {}

GameStateController::~GameStateController() {
    AppEventsController::RemoveListener(this);
    // The callbacks manager is asked for only while a runtime and an instance exist, so
    // destruction during shutdown does not reach for either once it is gone.
    if (engine::Runtime::HasCurrent() && AppCallbacksManager::HasInstance()) {
        auto* cb = AppCallbacksManager::Instance();
        cb->onSceneUnloaded.RemoveAllOf(this);
        cb->onSceneChanged.RemoveAllOf(this);
    }
}

void GameStateController::Initialize() {
    CreateHandlers();
    ResetParameters();
}

void GameStateController::CreateHandlers() {
    auto& global = AppEventsController::onHappenedGlobalAction();
    // Removing before adding keeps a single subscription when this method runs again; a second one
    // would move the popup counters by two per event.
    global.Remove(this, &GameStateController::OnHappenedActionHandler);
    global.Add(this, &GameStateController::OnHappenedActionHandler);
    if (auto* cb = AppCallbacksManager::Instance()) {
        cb->onSceneUnloaded.Remove(this, &GameStateController::OnSceneUnloaded);
        cb->onSceneUnloaded.Add(this, &GameStateController::OnSceneUnloaded);
        cb->onSceneChanged.Remove(this, &GameStateController::OnSceneChanged);
        cb->onSceneChanged.Add(this, &GameStateController::OnSceneChanged);
    }
}

void GameStateController::OnHappenedActionHandler(EAppEvent action, const std::any& data) {
    InPopups.EventHandler(action, data);
    InIapPopups.EventHandler(action, data);
    InMenu.EventHandler(action, data);
    InGame.EventHandler(action, data);
    InGamePlay.EventHandler(action, data);
    InLocation.EventHandler(action, data);
}

// A popup counter left at 1 by a scene that went away without its disable event would otherwise
// keep reporting Popup.
void GameStateController::OnSceneUnloaded(engine::Scene&, engine::LoadSceneMode) { ResetParameters(); }

void GameStateController::ResetParameters() {
    InPopups.ResetValue(false);
    InIapPopups.ResetValue(false);
    InMenu.ResetValue(false);
    InGame.ResetValue(false);
    InGamePlay.ResetValue(false);
    InLocation.ResetValue(false);
}

EGameState GameStateController::GetCurrentState() const {
    // A popup hides the place beneath it here; callers that need that place use GetGlobalState.
    if (InPopups.IsActive() || InIapPopups.IsActive()) return EGameState::Popup;
    return GetGlobalState();
}

EGameState GameStateController::GetGlobalState() const {
    if (InMenu.IsActive()) return EGameState::Menu;
    if (InLocation.IsActive()) return EGameState::Location;
    // Game is the fallback: InGame and InGamePlay are not consulted, so right after a reset the
    // answer is Game.
    return EGameState::Game;
}

void GameStateController::OnChangeMusicEnvironment() { SoundManager::CheckCurrentMusic(false); }

}  // namespace game
