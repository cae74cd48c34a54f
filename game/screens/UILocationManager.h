#pragma once
// The location view's interface: its top bar, the bottom bar with the upgrades button (which opens
// the quests popup and counts the quests that can be completed) or, once the location is finished,
// the finish button, the button back to the field, the panel after the last location with its
// rate-us button, the tutorial fingers and the timed-event button. Taps on the location show and
// hide the bars; the screen starts the location's ambience and first dialogue, follows completed
// quests, and opens the location end popup once a location is done.
#include <any>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/EAppEvent.h"
#include "game/core/SceneComponentSingleton.h"
#include "game/rewards/ETutorialStep.h"
#include "game/screens/EScreenState.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

struct BaseQuestItem;
class GameDataController;
class LocationClickButton;
class LocationItem;
class LocationUpgradesManager;
class UIAllQuestButton;
class UIGameEventButton;
class UILocationTopBar;
class UITutorFinger;

class UILocationManager : public SceneComponentSingleton<UILocationManager> {
public:
    static constexpr float ShowBarsTime = 0.5f;
    static constexpr float HideBarsTime = 0.3f;
    static constexpr float FingerDelay = 0.5f;
    static constexpr float Step3NarrativeDelay = 2.f;
    static constexpr int SortOrder = 60;

    // Set by the builder.
    engine::Ref<engine::Canvas> _mainCanvas;
    engine::Ref<engine::Button> _switchGameButton;
    engine::Ref<UIAllQuestButton> _upgradeButton;
    engine::Ref<engine::Button> _finishUpgradeButton;
    engine::Ref<engine::Animator> _finishUpgradeButtonAnimator;
    engine::Ref<engine::RectTransform> _bottomContainer;
    engine::Ref<LocationClickButton> _locationClickButton;
    engine::Ref<UIAllQuestButton> _upgradesControl;
    engine::Ref<UILocationTopBar> _locationTopBarUi;
    engine::Ref<engine::Canvas> _endLocationsCanvas;
    engine::Ref<engine::Button> rateUsButton;
    engine::Ref<UITutorFinger> _swipeTutorFinger;
    engine::Ref<UITutorFinger> _questTutorFinger;
    engine::Ref<UIGameEventButton> _gameEventButton;

    void OnWake() override;
    void OnDestroyed() override;
    virtual void OnStarted();
    virtual void OnRateUsClick();
    virtual void OnEnableScreen();
    virtual void OnDisabled();
    virtual void OnDisableScreen();
    virtual void OnMusicChangeStateHandler(bool on);
    virtual void PlayLocationAmbience();
    virtual void OnShownUpgradeScreen(bool /*shown*/) {}
    virtual void SetEndLocationsState(bool state);
    virtual void OnSwitchGameButtonClick();

    void Initialize(const LocationItem* location);
    // The screen on (the location is shown) or off.
    void SetStatus(bool status);
    void ShowLocationUI(bool withUpgrades, bool animated);
    void HideLocationUI(bool animated, bool preventShowTillEnable);
    void UpgradeProgress(const LocationItem* locationItem, bool animated);
    void UpdateUpgradesProgress(const LocationItem* locationItem, bool animated) { UpgradeProgress(locationItem, animated); }
    void ShowImmediateLocation(bool immediate);
    UILocationTopBar* LocationTopBarUI() const;
    // The location screen's top bar, when there is a location screen.
    static UILocationTopBar* CurrentTopBar();

    // Nothing in the game calls these two.
    bool ShowLocationComplete(LocationItem* location);
    void ShowLocationCompleteByScreen(std::function<void()> callback);

    void OnBuyUpgradeHandler(const BaseQuestItem* quest);
    void OnUpgradeAnimFinished();
    void OnHappenedGlobalAction(EAppEvent event, const std::any& data);
    void OnLocationClickAction(bool hideBackNarrative);
    void OnFinishLocationClick();
    void OnTutorStepFirstKitchenComplete(ETutorialStep step);
    void OnTutorStepFirstUpgradeComplete(ETutorialStep step);

    EScreenState UIState() const { return _uiState; }
    bool IsOn() const;
    bool PlaysLocationAmbience() const { return _playLocationAmbience; }

    void Awake() override { OnWake(); }
    void Start() override { OnStarted(); }
    void OnDisable() override { OnDisabled(); }

    // The location screen, off, as a canvas of its own in `scene`.
    static UILocationManager* Build(engine::Scene& scene);

private:
    void RefreshBadges();
    void ShowFinger(const engine::Ref<UITutorFinger>& finger);
    void Unsubscribe();

    EScreenState _uiState = EScreenState::CLOSE;
    engine::Sequence _uiSequence;
    bool _preventShowUITillEnable = false;
    engine::Vector2 _hideBottomBarPos{};
    bool _playLocationAmbience = false;
    GameDataController* _subscribedRoot = nullptr;
};

}  // namespace game
