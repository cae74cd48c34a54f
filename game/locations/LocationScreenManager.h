#pragma once
// The location half of the view switch: it loads the current location's scene object under the
// location parent (3 screen heights below the field), prepares the location when the player
// arrives (slot states applied, the location camera moved in past the field's picture, the
// location screen on) and takes it down when the player leaves.
#include <functional>
#include <memory>

#include "engine/anim/Easing.h"
#include "engine/anim/Sequence.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/locations/EUpgradeItem.h"

namespace engine {
class Camera;
class CameraScaler;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class BetweenScreenControllerUI;
class LocationItem;
class LocationUpgradesManager;
class LocationUpgradesTemplate;
class LocationUpgradesViewController;
class UILocationManager;

class LocationScreenManager : public SceneComponentSingleton<LocationScreenManager> {
public:
    using Action = std::function<void()>;

    static constexpr float CameraZ = -10;

    // Set by the scene's builder.
    engine::Ref<engine::CameraScaler> _locationCameraScaler;
    float _locationCameraMoveTime = 0.6f;
    engine::Ease _moveEaseType = engine::Ease::InOutSine;
    engine::Ref<engine::GameObject> _locationParent;
    engine::Ref<UILocationManager> _locationUiManager;
    engine::Ref<LocationUpgradesManager> _locationUpgradesManager;
    engine::Ref<BetweenScreenControllerUI> _betweenScreenController;
    float _locationYFactor = 3;

    // Once both additive scenes are loaded: the location area goes below the field, the field is
    // the view shown.
    void Initialize();
    // Places a copy of the location's template under the parent, then `callback` (at once, or on a
    // later frame when `async`). False, and no callback ever, without a parent or a location.
    bool LoadLocation(const std::shared_ptr<LocationItem>& locationItem, bool async, Action callback);
    void UnloadLocation();
    // `initCallback` once the location is prepared (before the move ends), then `finishCallback`
    // when it is shown. A request while a move to the location runs is dropped.
    void SwitchToLocationScreen(bool animated, bool canOpenUpgrades, bool async, Action initCallback,
                                Action finishCallback, EUpgradeItem openQuestItem);
    void SwitchToGameScreen(bool animated, Action callback);
    // A picture of the location view, made on first use and drawn again on every call.
    engine::TexturePtr GetLocationRT();
    // The location camera is on exactly for the location; the field switches the location screen
    // off and closes the bubble.
    void TurnOnObjects(bool gameScreen);
    void InitializeLocationStatus(LocationItem* location, bool animated, bool onLoaded, Action finishCallback);
    bool PlayAdsIfNeeded() { return false; }

    // A location object is there to move to.
    bool HasLocationView() const { return static_cast<bool>(_locationGO); }
    engine::GameObject* LocationObject() const { return _locationGO.get(); }
    LocationUpgradesViewController* LocationUpgrades() const;
    // The template the location object was made from, empty before any.
    const std::string& TemplatePath() const { return _templatePath; }
    engine::Camera* LocationCamera() const;
    float LocationPositionY() const { return _locationPositionY; }
    bool IsSwitchingScreen() const { return _isSwitchingScreen; }
    bool IsGameScreen() const { return _isGameScreen; }
    bool IsLocationInit() const { return _isLocationInit; }
    // What the last accepted move to the location asked for.
    bool LastAnimated() const { return _lastAnimated; }
    bool LastCanOpenUpgrades() const { return _lastCanOpenUpgrades; }
    EUpgradeItem LastOpenQuestItem() const { return _lastOpenQuestItem; }

    void OnDestroyed() override;

    // "L3_Location": this manager with the location parent, the location camera and the move's
    // picture, the upgrade reaction and the location screen.
    static void BuildScene(engine::Scene& scene);

private:
    engine::Routine SwitchToLocationScreenRoutine(std::shared_ptr<LocationItem> location, bool animated,
                                                  bool canOpenUpgrades, bool async, Action initCallback,
                                                  Action finishCallback, EUpgradeItem openQuestItem);
    void DoInitialize(const std::shared_ptr<LocationItem>& location, bool loaded, bool animated, bool canOpenUpgrades,
                      const Action& initCallback, const Action& finishCallback, EUpgradeItem openQuestItem);
    void FinishSwitch(bool canOpenUpgrades, const Action& finishCallback, EUpgradeItem openQuestItem);
    void PlaceCamera(float y);

    engine::Sequence _switchingSequence;
    engine::Ref<engine::GameObject> _locationGO;
    engine::Ref<LocationUpgradesViewController> _locationUpgrades;
    std::string _templatePath;
    int _locationUpgradesIndex = 0;
    bool _isSwitchingScreen = false;
    bool _isGameScreen = true;
    bool _isLocationInit = false;
    float _locationPositionY = 50;
    engine::TexturePtr _locationRenderTexture;
    engine::RoutineHandle _switchToLocationScreenRoutine;
    bool _lastAnimated = false;
    bool _lastCanOpenUpgrades = false;
    EUpgradeItem _lastOpenQuestItem = EUpgradeItem::None;
};

}  // namespace game
