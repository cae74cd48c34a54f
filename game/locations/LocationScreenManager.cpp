/*
 * Moves the view between the game screen and the location screen. SwitchToLocationScreen starts a
 * routine that loads the location if needed, then DoInitialize and InitializeLocationStatus set up
 * the scene and jump or slide the location camera, and FinishSwitch ends the move;
 * SwitchToGameScreen goes the other way. The moves share the camera, one tween sequence, the
 * routine handle and the flags for switching and for the game screen. Initialize works out the
 * height the camera travels to, so it has to run before a switch. Work that finishes later holds a
 * Ref to the manager and tests it before use.
 */
#include "game/locations/LocationScreenManager.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasPicture.h"
#include "engine/world/CameraScaler.h"
#include "game/locations/LocationUpgradesBuilder.h"
#include "game/screens/CameraItem.h"
#include "game/core/AppEventsController.h"
#include "game/core/RoutineExecutor.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationUpgradeObjectNarrative.h"
#include "game/locations/LocationUpgradesManager.h"
#include "game/locations/LocationUpgradesTemplate.h"
#include "game/locations/LocationUpgradesViewController.h"
#include "game/locations/ResourcesLocationLoader.h"
#include "game/rewards/TutorialData.h"
#include "game/rewards/UIAllQuestsScreen.h"
#include "game/screens/BetweenScreenControllerUI.h"
#include "game/screens/CamerasController.h"
#include "game/screens/FadeScreenController.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/UILocationManager.h"
#include "game/screens/UILocationTopBar.h"

namespace game {

namespace {

// The location camera draws below the interface's, on its own colour where nothing covers.
constexpr float kCameraDepth = -1;
constexpr engine::Color kBackground{0.55f, 0.75f, 0.88f, 1};

// Gives null both without a location controller and without a current location. The shared pointer
// lets the routine keep the item over several frames.
std::shared_ptr<LocationItem> CurrentLocation() {
    LocationDataController* locations = GameDataController::LocationDataController();
    return locations ? locations->CurrentLocationItemPtr() : nullptr;
}

}  // namespace

LocationUpgradesViewController* LocationScreenManager::LocationUpgrades() const { return _locationUpgrades.get(); }

// Prefers the camera on the scaler's own object and falls back to the one registered with
// CamerasController. The result can be null, which callers have to handle.
engine::Camera* LocationScreenManager::LocationCamera() const {
    if (auto* scaler = _locationCameraScaler.get())
        if (auto* camera = scaler->GetComponent<engine::Camera>()) return camera;
    auto* cameras = CamerasController::Instance();
    return cameras ? cameras->GetCamera(CamerasController::ECameraType::LOCATION) : nullptr;
}

void LocationScreenManager::Initialize() {
    auto* scaler = _locationCameraScaler.get();
    // The scaler is updated first because the scale read next goes into the position.
    if (scaler) scaler->UpdateCamera();
    const float scale = scaler ? scaler->ActiveScale() : 1.f;
    const float ppu = scaler ? scaler->PixelsPerUnit() : 100.f;
    const float height = static_cast<float>(engine::Runtime::Current().Service<engine::ScreenState>().height);
    // Turns screen pixels into world units, below the game screen at 0. With a factor of 1.5, a
    // height of 1920, a scale of 1 and 100 pixels per unit, this gives 1.5 * -1920 / 1 / 100 =
    // -28.8.
    _locationPositionY = _locationYFactor * -height / scale / ppu;
    if (auto* parent = _locationParent.get()) parent->transform()->set_localPosition({0, _locationPositionY, 0});
    // The two screens' centres lie the factor apart, in screen heights. Half a screen at either
    // end belongs to the screens themselves, so a factor of 1.5 leaves 0.5 in between.
    if (auto* between = _betweenScreenController.get()) between->SetScreenSize(_locationYFactor - 1);
    _isGameScreen = true;
    TurnOnObjects(true);
}

// The two directions are not mirror images. True turns the camera, the interface and the bubble
// off; false only turns the camera on, because InitializeLocationStatus shows the interface at its
// own moment in the move.
void LocationScreenManager::TurnOnObjects(bool gameScreen) {
    if (engine::Camera* camera = LocationCamera()) camera->set_enabled(!gameScreen);
    if (!gameScreen) return;
    if (auto* ui = _locationUiManager.get()) ui->SetStatus(false);
    if (auto* bubble = LocationUpgradeObjectNarrative::Instance()) bubble->Hide(true);
}

// The result tells whether the request went to the loader, not whether a location stands. The
// callback runs once the new instance has been made and its references are set.
bool LocationScreenManager::LoadLocation(const std::shared_ptr<LocationItem>& locationItem, bool async, Action callback) {
    if (!_locationParent) {
        engine::Log::Error("LocationScreenManager -> LoadLocation -> no location parent");
        return false;
    }
    if (!locationItem) {
        engine::Log::Error("LocationScreenManager -> LoadLocation -> no location");
        return false;
    }
    // Set when the request is made, not when the template arrives. SwitchToLocationScreenRoutine
    // compares it with the wanted location to decide whether the standing one can be kept.
    _locationUpgradesIndex = locationItem->LocationIndex();
    engine::Ref<LocationScreenManager> self(this);
    ResourcesLocationLoader::GetLocationUpgrades(
        *locationItem, gameObject(), async, [self, callback](ResourcesLocationLoader::Template found) {
            auto* manager = self.get();
            // The scene went while the template loaded: nothing is made.
            if (!manager || !manager->_locationParent) return;
            if (!found) {
                engine::Log::Error("LocationScreenManager -> LoadLocation -> no template, not even the mock-up");
                return;
            }
            // The old instance goes only once the new template is in hand, so a load that finds
            // none does not remove it here.
            manager->UnloadLocation();
            engine::GameObject* made = found->Instantiate(manager->_locationParent.get());
            manager->_locationGO = engine::Ref<engine::GameObject>(made);
            manager->_locationUpgrades =
                engine::Ref<LocationUpgradesViewController>(made ? made->GetComponent<LocationUpgradesViewController>() : nullptr);
            manager->_templatePath = found->Path();
            engine::Log::Info("LocationScreenManager -> LoadLocation -> template = '{0}'", found->Path());
            if (callback) callback();
        });
    return true;
}

// The references are cleared along with the Destroy call, so a test of _locationGO straight
// afterwards sees no location. Calling it with nothing loaded does nothing more.
void LocationScreenManager::UnloadLocation() {
    if (auto* go = _locationGO.get()) engine::GameObject::Destroy(go);
    _locationGO = {};
    _locationUpgrades = {};
}

void LocationScreenManager::SwitchToLocationScreen(bool animated, bool canOpenUpgrades, bool async, Action initCallback,
                                                   Action finishCallback, EUpgradeItem openQuestItem) {
    // Done before the checks below, so the tutorial step counts as finished even when the request
    // itself is dropped.
    TutorialData::FinishTutorialStep(ETutorialStep::SwipeToLocation);
    // The first request's callbacks are the only ones that run.
    if (_switchToLocationScreenRoutine) {
        engine::Log::Warning("LocationScreenManager -> SwitchToLocationScreen -> a switch is running, dropped");
        return;
    }
    std::shared_ptr<LocationItem> location = CurrentLocation();
    if (!location) {
        engine::Log::Warning("LocationScreenManager -> SwitchToLocationScreen -> no current location");
        return;
    }
    // Stored after both refusals, so a dropped request does not overwrite the values of the one
    // that is running.
    _lastAnimated = animated;
    _lastCanOpenUpgrades = canOpenUpgrades;
    _lastOpenQuestItem = openQuestItem;
    if (animated)
        if (auto* between = _betweenScreenController.get()) between->SetStatus(true);
    // The handle doubles as the mark that a switch is running; FinishSwitch clears it, as does the
    // routine when the load is refused.
    _switchToLocationScreenRoutine = RoutineExecutor::LocalExecute(
        SwitchToLocationScreenRoutine(std::move(location), animated, canOpenUpgrades, async, std::move(initCallback),
                                      std::move(finishCallback), openQuestItem),
        gameObject());
}

// The parameters are taken by value because the routine goes on after its caller has returned,
// when references to the caller's objects would dangle.
engine::Routine LocationScreenManager::SwitchToLocationScreenRoutine(std::shared_ptr<LocationItem> location, bool animated,
                                                                     bool canOpenUpgrades, bool async,
                                                                     Action initCallback, Action finishCallback,
                                                                     EUpgradeItem openQuestItem) {
    _isSwitchingScreen = true;
    // What follows can run straight through to FinishSwitch, which clears the routine handle.
    // Waiting a frame lets SwitchToLocationScreen store the handle first; otherwise a finished
    // move could leave it set, and later requests would be dropped.
    co_await engine::NextFrame();
    // A standing location is reused when its index matches. Another one is removed here, which
    // makes the test below fall through to the load.
    if (_locationUpgradesIndex != location->LocationIndex()) UnloadLocation();
    if (_locationGO) {
        // A location that already stands counts as freshly loaded only the first time it is shown.
        DoInitialize(location, !_isLocationInit, animated, canOpenUpgrades, initCallback, finishCallback, openQuestItem);
        co_return;
    }
    engine::Ref<LocationScreenManager> self(this);
    // The lambda holds the location's shared pointer, so the item lives until the template
    // arrives, however long that takes.
    const bool accepted = LoadLocation(location, async, [self, location, animated, canOpenUpgrades, initCallback,
                                                         finishCallback, openQuestItem] {
        if (auto* manager = self.get())
            manager->DoInitialize(location, true, animated, canOpenUpgrades, initCallback, finishCallback, openQuestItem);
    });
    if (!accepted) {
        // Nothing to show: the move ends where it began, so later moves are not refused for good.
        _isSwitchingScreen = false;
        _switchToLocationScreenRoutine = {};
        if (auto* between = _betweenScreenController.get()) between->SetStatus(false);
    }
}

// A loaded location is logged as a start and has its state applied as new. The lambda below is the
// one end of the move for both the jump and the slide.
void LocationScreenManager::DoInitialize(const std::shared_ptr<LocationItem>& location, bool loaded, bool animated,
                                         bool canOpenUpgrades, const Action& initCallback, const Action& finishCallback,
                                         EUpgradeItem openQuestItem) {
    if (loaded) {
        AppEventsController::LogAction(EAppEvent::LocationStart);
        _isLocationInit = true;
    }
    engine::Ref<LocationScreenManager> self(this);
    InitializeLocationStatus(location.get(), animated, loaded, [self, canOpenUpgrades, finishCallback, openQuestItem] {
        auto* manager = self.get();
        if (!manager) return;
        manager->_isSwitchingScreen = false;
        manager->_isGameScreen = false;
        if (auto* ui = manager->_locationUiManager.get()) ui->ShowLocationUI(true, true);
        manager->FinishSwitch(canOpenUpgrades, finishCallback, openQuestItem);
    });
    // Runs when the setup returns, not when the move ends. For a slide that is before
    // finishCallback, but a jump calls finishCallback inside the setup, so there it comes after.
    if (initCallback) initCallback();
}

void LocationScreenManager::FinishSwitch(bool canOpenUpgrades, const Action& finishCallback, EUpgradeItem openQuestItem) {
    // Cleared before anything else is called, so that finishCallback can already ask for a new
    // switch without being dropped.
    _switchToLocationScreenRoutine = {};
    if (canOpenUpgrades)
        if (auto* quests = UIAllQuestsScreen::Instance()) quests->Show(openQuestItem, true, false);
    if (auto* between = _betweenScreenController.get()) between->SetStatus(false);
    if (finishCallback) finishCallback();
}

void LocationScreenManager::PlaceCamera(float y) {
    if (engine::Camera* camera = LocationCamera()) camera->transform()->set_localPosition({0, y, CameraZ});
}

// Prepares everything both ways of arriving need, then either puts the camera in place at once or
// slides it there. Each way out calls finishCallback, which the caller relies on to close the
// move.
void LocationScreenManager::InitializeLocationStatus(LocationItem* location, bool animated, bool onLoaded,
                                                     Action finishCallback) {
    if (auto* fade = FadeScreenController::Instance()) fade->FadeOut(0.5f, 0, {});
    UILocationManager* ui = _locationUiManager.get();
    if (ui) ui->HideLocationUI(false, true);
    // The flag is false only for an animated return to a location that was shown before; a jump or
    // a fresh load passes true.
    if (auto* view = _locationUpgrades.get(); view && location && location->UpgradesItems())
        view->SetState(*location->UpgradesItems(), !animated || onLoaded, {});
    if (auto* go = _locationGO.get()) go->transform()->set_localPosition({0, 0, 0});
    // Handed over on each arrival because a load replaces the view, and the upgrades manager would
    // otherwise keep the previous one.
    if (auto* upgrades = _locationUpgradesManager.get()) upgrades->SetLocationUpgradesView(_locationUpgrades.get());
    TurnOnObjects(false);
    if (auto* between = _betweenScreenController.get()) {
        auto* scaler = _locationCameraScaler.get();
        // This is screen pixels per world unit, the same two factors that Initialize divides by:
        // 100 pixels per unit at a scale of 0.5 give 50.
        between->SetScreenScale(scaler ? scaler->PixelsPerUnit() * scaler->ActiveScale() : 100.f);
        if (auto* screens = GameScreenManager::Instance())
            if (engine::TexturePtr picture = screens->GetGameRT(true)) between->SetScreenshot(picture->image());
    }
    if (!animated) {
        PlaceCamera(_locationPositionY);
        if (ui) ui->SetStatus(true);
        // The flags are set before the callback, so code called from it already sees the location
        // screen as the current one.
        _isSwitchingScreen = false;
        _isGameScreen = false;
        if (finishCallback) finishCallback();
        return;
    }
    // The slide starts at the game screen's height, where SwitchToGameScreen also ends its own.
    PlaceCamera(0);
    // A sequence left from an earlier move would pull the same camera elsewhere while the new one
    // runs.
    _switchingSequence.Kill();
    engine::Camera* camera = LocationCamera();
    // Without a camera there is nothing to slide, but finishCallback still runs, so the flags and
    // the routine handle are reset.
    if (!camera) {
        engine::Log::Warning("LocationScreenManager -> InitializeLocationStatus -> no location camera, no move");
        if (ui) ui->SetStatus(true);
        if (finishCallback) finishCallback();
        return;
    }
    engine::Ref<UILocationManager> uiRef(ui);
    // The interface comes on after a fifth of the move: a move of 1 second shows it at 0.2.
    const float screenOnAt = _locationCameraMoveTime / 5;
    _switchingSequence = engine::Tweens::NewSequence();
    // Insert sets the callback at a fixed time alongside the camera move, where Append would put
    // it after the move. The interface is reached through a Ref because it may be gone before the
    // callbacks run. The top flowers show from that moment until the slide completes.
    _switchingSequence
        .Append(engine::Tweens::LocalMove(camera->transform(), {0, _locationPositionY, CameraZ}, _locationCameraMoveTime)
                    .SetEase(_moveEaseType))
        .Insert(screenOnAt, engine::Tweens::NewSequence().AppendCallback([uiRef] {
            if (auto* screen = uiRef.get()) {
                screen->SetStatus(true);
                if (auto* bar = screen->LocationTopBarUI()) bar->ShowTopFlowers(true);
            }
        }))
        .OnComplete([uiRef, finishCallback] {
            if (auto* screen = uiRef.get())
                if (auto* bar = screen->LocationTopBarUI()) bar->HideTopFlowers(true);
            if (finishCallback) finishCallback();
        })
        .SetTarget(gameObject());
}

// Hides the location interface at once but leaves the camera on during a slide, so the location
// stays in view until completion turns it off.
void LocationScreenManager::SwitchToGameScreen(bool animated, Action callback) {
    _switchingSequence.Kill();
    if (auto* bubble = LocationUpgradeObjectNarrative::Instance()) bubble->Hide(true);
    TutorialData::FinishTutorialStep(ETutorialStep::SwipeToGame);
    if (auto* between = _betweenScreenController.get()) between->SetStatus(true);
    _isSwitchingScreen = true;
    if (auto* ui = _locationUiManager.get()) {
        ui->HideLocationUI(animated, true);
        ui->SetStatus(false);
    }
    engine::Ref<LocationScreenManager> self(this);
    // Shared by the jump and the slide so that both end in the same state. The flags change before
    // the callback runs, so the callback sees the game screen as current.
    auto completion = [self, callback] {
        auto* manager = self.get();
        if (!manager) return;
        manager->TurnOnObjects(true);
        if (auto* between = manager->_betweenScreenController.get()) between->SetStatus(false);
        manager->_isGameScreen = true;
        manager->_isSwitchingScreen = false;
        if (callback) callback();
    };
    engine::Camera* camera = LocationCamera();
    // A missing camera turns the slide into a jump, so the move still ends and the callback still
    // runs.
    if (!animated || !camera) {
        completion();
        return;
    }
    _switchingSequence = engine::Tweens::NewSequence();
    _switchingSequence
        .Append(engine::Tweens::LocalMove(camera->transform(), {0, 0, CameraZ}, _locationCameraMoveTime).SetEase(_moveEaseType))
        .OnComplete([self, completion] {
            // The manager is looked up again afterwards because the callback run by completion may
            // have destroyed it. Ads are considered only after a slide; the jump above returns
            // without them.
            completion();
            if (auto* manager = self.get()) manager->PlayAdsIfNeeded();
        })
        .SetTarget(gameObject());
}

// The texture is made on the first call and drawn over on later ones, so a picture kept from an
// earlier call changes with the next. Without a camera it comes back undrawn, with whatever it
// held.
engine::TexturePtr LocationScreenManager::GetLocationRT() {
    if (!_locationRenderTexture) _locationRenderTexture = engine::CanvasPicture::MakeScreenTexture("LocationRT");
    if (engine::Camera* camera = LocationCamera()) {
        const engine::Color background = camera->backgroundColor;
        engine::CanvasPicture::DrawCamera(*_locationRenderTexture, camera, &background);
    } else {
        engine::Log::Warning("LocationScreenManager -> GetLocationRT -> no location camera");
    }
    return _locationRenderTexture;
}

void LocationScreenManager::OnDestroyed() {
    SceneComponentSingleton::OnDestroyed();
    // Stops the slide so that its callbacks do not run after the manager has gone.
    _switchingSequence.Kill();
    if (_locationRenderTexture) {
        // Destroyed outright, since a caller of GetLocationRT may still hold the pointer and a
        // reset alone would only drop this one.
        _locationRenderTexture->Destroy();
        _locationRenderTexture.reset();
    }
}

// Builds the manager with its camera, interface and helpers. The root stays inactive until the
// references are set at the end, so the manager does not become active with them empty.
void LocationScreenManager::BuildScene(engine::Scene& scene) {
    auto* root = engine::GameObject::CreateInScene("LocationScreenManager", scene);
    root->SetActive(false);
    auto* manager = root->AddComponent<LocationScreenManager>();
    auto* parent = engine::GameObject::Create("LocationParent", root);
    // Must be the layer in the camera's mask below, or the location would not be drawn.
    parent->set_layer(LocationUpgradesBuilder::LocationLayer);

    // The location camera: off until the location is shown; it draws only the location's layer.
    auto* cameraGo = engine::GameObject::Create("LocationCamera", root);
    cameraGo->transform()->set_localPosition({0, 0, CameraZ});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->depth = kCameraDepth;
    // The mask holds one bit per layer while the layer is an index: an index of 3 would give 1 <<
    // 3 = 8.
    camera->cullingMask = 1 << LocationUpgradesBuilder::LocationLayer;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;
    camera->set_enabled(false);
    // Sits on the same object as the camera, because LocationCamera finds the camera through the
    // scaler.
    auto* scaler = cameraGo->AddComponent<engine::CameraScaler>();
    cameraGo->AddComponent<CameraItem>()->Setup(camera, CamerasController::ECameraType::LOCATION);

    BetweenScreenControllerUI* between = BetweenScreenControllerUI::Build(root, camera);
    auto* upgrades = engine::GameObject::Create("LocationUpgradesManager", root)->AddComponent<LocationUpgradesManager>();
    LocationUpgradeObjectNarrative::PlaceInScene(scene);
    UILocationManager* screen = UILocationManager::Build(scene);

    manager->_locationCameraScaler = engine::Ref<engine::CameraScaler>(scaler);
    manager->_locationParent = engine::Ref<engine::GameObject>(parent);
    manager->_locationUiManager = engine::Ref<UILocationManager>(screen);
    manager->_locationUpgradesManager = engine::Ref<LocationUpgradesManager>(upgrades);
    manager->_betweenScreenController = engine::Ref<BetweenScreenControllerUI>(between);
    // Has to stay last: anything wired after this line would be missing when the components become
    // active.
    root->SetActive(true);
}

}  // namespace game
