/*
 * Runs the switch between field and location as a small state machine over _isGameScreen and
 * _isSwitchingScreen. A button click, swipe, quest or delayed start leads to
 * SwitchToLocationScreen or SwitchToGameScreen, which raise the switching flag and hand callbacks
 * to LocationScreenManager. Those callbacks turn the field's interface on or off and then settle
 * both flags, so until then _isGameScreen still names the view being left. Callbacks that can run
 * late hold a Ref to the manager and check it first. BindFieldInterface can come before or after
 * Initialize, since the canvas and button are checked at each use.
 */
#include "game/screens/GameScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFinder.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPicture.h"
#include "game/core/AppEventsController.h"
#include "game/core/CrossSceneController.h"
#include "game/core/EGameMode.h"
#include "game/core/EGameState.h"
#include "game/core/ESound.h"
#include "game/core/EVibrationMode.h"
#include "game/core/GameStateController.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/dev/GUIDevController.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/UIFieldController.h"
#include "game/locations/LocationScreenManager.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/ETutorialStep.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/CamerasController.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/UIGameManager.h"
#include "game/screens/UISwipeToLocationButton.h"
#include "game/screens/UITopBarManager.h"

namespace game {

void GameScreenManager::BindFieldInterface(engine::Canvas* gameplayCanvas, UISwipeToLocationButton* swipeButton) {
    // A button that is being replaced loses its action, otherwise a click on it would still reach
    // this manager.
    if (auto* old = _swipeToLocationButton.get(); old && old != swipeButton) old->SetAction({});
    // During a switch the canvas is left as it is, because _isGameScreen does not yet name the
    // view being moved to.
    _gameplayCanvas = engine::Ref<engine::Canvas>(gameplayCanvas);
    _swipeToLocationButton = engine::Ref<UISwipeToLocationButton>(swipeButton);
    // A field screen bound while the location is shown stays hidden with it.
    if (gameplayCanvas && !_isSwitchingScreen) gameplayCanvas->set_enabled(_isGameScreen);
    if (!swipeButton) return;
    // The button may outlive this manager for a frame: the action asks for it by reference.
    engine::Ref<GameScreenManager> self(this);
    swipeButton->SetAction([self] {
        if (auto* manager = self.get()) manager->OnGoToLocationClick();
    });
}

// Starts on the field in both cases. With an immediate location, the level start and GameEnable
// are held back, and ShowLocationLater decides whether they are still needed.
void GameScreenManager::Initialize() {
    _isGameScreen = true;
    TurnOnObjects(true);
    SubscribeSwipes();
    if (CrossSceneController::ShowImmediateLocation()) {
        engine::Ref<GameScreenManager> self(this);
        RoutineExecutor::Perform(
            [self] {
                // Two checks: the reference is empty if the manager died during the delay, and the
                // Instance comparison drops the call if another manager has taken over since.
                auto* manager = self.get();
                if (manager && manager == Instance()) manager->ShowLocationLater();
            },
            static_cast<float>(ShowLocationDelay), gameObject());
        return;
    }
    _levelStart = true;
    AppEventsController::LogAction(EAppEvent::GameEnable);
}

void GameScreenManager::ShowLocationLater() {
    // Asked before the call because SwitchToLocationScreen returns nothing that would tell whether
    // it moved.
    const bool moves = HasLocationView();
    SwitchToLocationScreen(false, false, true, {}, EUpgradeItem::None);  // says so when it cannot
    if (moves) return;
    // Without a location view a new player's game must still start: the field plays.
    _levelStart = true;
    AppEventsController::LogAction(EAppEvent::GameEnable);
}

// Covers both a missing location manager and one without a view, so SwitchToLocationScreen can use
// Instance() without a null check once this is true.
bool GameScreenManager::HasLocationView() const {
    auto* locations = LocationScreenManager::Instance();
    return locations && locations->HasLocationView();
}

void GameScreenManager::TurnOnObjects(bool gameScreen) {
    // Switch callbacks end up here, possibly while the object is being torn down, so a dead
    // manager or game object leaves the interface untouched.
    if (IsDestroyed() || !gameObject() || gameObject()->IsDestroyed() || !gameObject()->transform()) return;
    if (auto* topBar = UITopBarManager::Instance()) {
        if (gameScreen)
            topBar->Show(true, false);
        else
            topBar->Hide(false, false);
    }
    if (auto* canvas = _gameplayCanvas.get()) canvas->set_enabled(gameScreen);
}

void GameScreenManager::SwitchToLocationScreen(bool animated, bool canOpenUpgrades, bool async, Action callback,
                                               EUpgradeItem questItemOpen) {
    // Stored before the view check, so LastQuestSlot gives the latest request even when the switch
    // is refused.
    _lastQuestSlot = static_cast<int>(questItemOpen);
    // A refused switch returns before any event, tutorial step or flag is touched, and the
    // caller's callback is not run.
    if (!HasLocationView()) {
        // Nothing to move to: the field keeps playing and no move is left running.
        if (questItemOpen == EUpgradeItem::None)
            engine::Log::Warning("GameScreenManager -> SwitchToLocationScreen -> no location view yet, the field stays");
        else
            engine::Log::Warning(
                "GameScreenManager -> SwitchToLocationScreen -> no location view yet, the field stays; questItemOpen = '{0}'",
                engine::EnumToString(questItemOpen));
        return;
    }
    AppEventsController::LogAction(EAppEvent::GameDisable);
    TutorialData::FinishTutorialStep(ETutorialStep::SwipeToLocation);
    // Raised before the call: if the callbacks ran inside it, setting the flag afterwards would
    // leave the manager switching for good.
    _isSwitchingScreen = true;
    engine::Ref<GameScreenManager> self(this);
    LocationScreenManager::Instance()->SwitchToLocationScreen(
        animated, canOpenUpgrades, async,
        [self] {
            if (auto* manager = self.get()) manager->TurnOnObjects(false);
        },
        [self, callback] {
            if (auto* manager = self.get()) {
                manager->_isGameScreen = false;
                manager->_isSwitchingScreen = false;
            }
            // Outside the manager check, so the caller is told about the end of the move even if
            // this manager has gone. An empty callback is allowed.
            if (callback) callback();
        },
        questItemOpen);
}

void GameScreenManager::SwitchToGameScreen(bool animated, bool /*check*/) {
    _levelStart = true;
    TutorialData::FinishTutorialStep(ETutorialStep::SwipeToGame);
    auto* locations = LocationScreenManager::Instance();
    _isSwitchingScreen = true;
    engine::Ref<GameScreenManager> self(this);
    // Shared by the animated move and the path without a location manager. GameEnable is logged
    // while the switching flag is still up; OnSwipeToGame comes last and sees the field as the
    // settled view.
    auto finish = [self] {
        auto* manager = self.get();
        if (!manager) return;
        AppEventsController::LogAction(EAppEvent::GameEnable);
        manager->TurnOnObjects(true);
        manager->_isSwitchingScreen = false;
        manager->_isGameScreen = true;
        if (auto* field = UIGameManager::Instance()) field->OnSwipeToGame();
    };
    // Unlike the move to the location, this one is not refused: finish runs at once, so the
    // switching flag is raised and cleared within the same call.
    if (!locations) {
        // No location scene: the field is the view already.
        engine::Log::Warning("GameScreenManager -> SwitchToGameScreen -> no location screen manager");
        finish();
        return;
    }
    locations->SwitchToGameScreen(animated, finish);
}

void GameScreenManager::SwitchByQuest(int upgradeObjectId) {
    TrackLevelFinish();
    // The switch goes through the registered manager and falls back to this one when none is
    // registered. The id is cast without a range check, so callers must pass a valid EUpgradeItem
    // value.
    auto* manager = Instance();
    if (!manager) manager = this;
    manager->SwitchToLocationScreen(true, true, false, {}, static_cast<EUpgradeItem>(upgradeObjectId));
}

// Needs three things together: the developer panel hidden, the default game mode, and the Location
// or Game state. In VoraZadever, for example, the result is false even in the Game state.
bool GameScreenManager::CanSwipe() {
    if (auto* dev = GUIDevController::Instance(); dev && dev->IsVisible()) return false;
    if (GameDataController::GameMode() != EGameMode::Default) return false;
    const EGameState state = GameStateController::CurrentState();
    return state == EGameState::Location || state == EGameState::Game;
}

// With checkMain false the answer is true in any state; with true it is whatever CanSwipe says.
bool GameScreenManager::CanSwipeToGame(bool checkMain) { return !checkMain || CanSwipe(); }

bool GameScreenManager::CanSwipeToLocation(bool checkMain) { return !checkMain || CanSwipe(); }

void GameScreenManager::OnSwipe(engine::SwipeDirection direction, engine::Vector2 /*velocity*/) {
    if (!CanSwipe() || _isSwitchingScreen || direction != engine::SwipeDirection::Down) return;
    // Down leads from the location to the field, so on the field the same swipe does nothing.
    if (_isGameScreen) return;
    SwitchToGameScreen(true, false);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::location_swipe);
}

void GameScreenManager::OnGoToLocationClick() {
    // Tested before the switching flag, because leaving an event starts another game and does not
    // move the view.
    if (GameDataController::GameMode() != EGameMode::Default) {
        // An event game's button leaves the event for the default game.
        TrackLevelFinish();
        MenuUIManager::StartGame(false);
        return;
    }
    // Drops repeated clicks during a move, which would otherwise report the level finish again and
    // start a second switch.
    if (_isSwitchingScreen) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    TrackLevelFinish();
    SwitchToLocationScreen(true, false, true, {}, EUpgradeItem::None);
}

void GameScreenManager::TrackLevelFinish() {
    GameFieldDataController* field = GameDataController::GameFieldDataController();
    // The store is passed on by reference, so there is no report without it. The screen and the
    // view are optional: with no UIGameManager and 12 idle seconds, the report carries a session
    // time of 0 and an idle time of 12.
    if (!field) {
        engine::Log::Warning("GameScreenManager -> TrackLevelFinish -> no field store");
        return;
    }
    auto* screen = UIGameManager::Instance();
    const float sessionTime = screen ? screen->CurrentLevelSessionTime() : 0.f;
    auto* view = UIFieldController::Instance();
    const float idle = view ? view->IdleTimeSec() : 0.f;
    AnalyticsController::TrackLevelFinish(sessionTime, idle, *field, false, EAnalyticsFlags::AppMetrica);
}

// Callers share one texture, so a picture kept from an earlier call changes with the next one, and
// OnDestroyed destroys it whoever still holds it.
engine::TexturePtr GameScreenManager::GetGameRT(bool withTopBar) {
    if (!_gameRenderTexture) _gameRenderTexture = engine::CanvasPicture::MakeScreenTexture("GameRT");
    auto* cameras = CamerasController::Instance();
    engine::Camera* camera = cameras ? cameras->GetCamera(CamerasController::ECameraType::GAME) : nullptr;
    if (camera) {
        const engine::Color background = camera->backgroundColor;
        engine::CanvasPicture::DrawCamera(*_gameRenderTexture, camera, &background);
    } else {
        // The field is drawn by the interface camera: the picture starts empty and the interface
        // (with the top bar) is what shows the field.
        engine::Log::Warning("GameScreenManager -> GetGameRT -> no GAME camera, only the interface is drawn");
        // Zero alpha wipes what an earlier call drew and leaves the picture transparent where the
        // interface does not cover it.
        const engine::Color clear{0, 0, 0, 0};
        engine::CanvasPicture::Draw(*_gameRenderTexture, {}, &clear);
    }
    if (withTopBar)
        if (auto* topBar = UITopBarManager::Instance()) topBar->RenderToRenderTexture(_gameRenderTexture);
    return _gameRenderTexture;
}

void GameScreenManager::SubscribeSwipes() {
    // Removing the old listener first keeps a repeated call from handling each swipe twice.
    UnsubscribeSwipes();
    // A detector already in the scene is reused; one is added to this object when there is none.
    auto* detector = engine::FindObjectOfType<engine::SwipeDetector>();
    if (!detector) detector = gameObject()->AddComponent<engine::SwipeDetector>();
    _swipeDetector = engine::Ref<engine::SwipeDetector>(detector);
    // The listener captures a plain this, so it must be removed before the manager goes;
    // OnDestroyed does that through UnsubscribeSwipes, with this as the key.
    detector->onSwipe.AddListener(this, [this](engine::SwipeDirection direction, engine::Vector2 velocity) {
        OnSwipe(direction, velocity);
    });
}

void GameScreenManager::UnsubscribeSwipes() {
    if (auto* detector = _swipeDetector.get()) detector->onSwipe.RemoveListener(this);
    _swipeDetector = {};
}

void GameScreenManager::OnDestroyed() {
    SceneComponentSingleton::OnDestroyed();
    UnsubscribeSwipes();
    // The bound button can outlive the manager, so its action is cleared here as well.
    if (auto* button = _swipeToLocationButton.get()) button->SetAction({});
    if (_gameRenderTexture) {
        _gameRenderTexture->Destroy();
        _gameRenderTexture.reset();
    }
}

}  // namespace game
