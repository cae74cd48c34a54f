/*
 * Runs the interface of the location screen: sliding bars, upgrade and finish buttons, tutorial
 * fingers, ambience and the display for a completed location. SetStatus switches it; turning on
 * subscribes to quest completion, picks the button by upgrade progress, puts the bars in their
 * hidden place and may start a tutorial narrative. After that, completed quests and taps lead to
 * ShowLocationUI and HideLocationUI, which share _uiState and _uiSequence so that two slides do
 * not compete. Build fills the fields that OnWake and OnStarted rely on, and OnStarted works out
 * the hidden position of the bottom bar.
 */
#include "game/screens/UILocationManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/config/BaseQuestItem.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/CrossSceneController.h"
#include "game/core/ESound.h"
#include "game/core/EVibrationMode.h"
#include "game/core/LocalizationManager.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationClickButton.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationScreenManager.h"
#include "game/locations/LocationUpgradeObjectNarrative.h"
#include "game/locations/LocationUpgradesBuilder.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/locations/LocationUpgradesManager.h"
#include "game/locations/LocationUpgradesViewController.h"
#include "game/locations/LocationsNarrativesManager.h"
#include "game/locations/NarrativeController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/rewards/UIGameEventButton.h"
#include "game/screens/UILevelEndScreen.h"
#include "game/screens/EButtonId.h"
#include "game/screens/EScreenId.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIAllQuestButton.h"
#include "game/screens/UILocationEndScreen.h"
#include "game/screens/UILocationTopBar.h"
#include "game/screens/UITutorFinger.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units, from the bottom of the safe area.
constexpr float kBottomHeight = 260;
constexpr engine::Vector2 kBottomPanelSize{1040, 210};
constexpr float kSwitchSize = 180;
constexpr float kSwitchX = 130;
constexpr engine::Vector2 kUpgradeSize{440, 160};
// Shared by the upgrade and finish buttons, which also share kUpgradeSize: they occupy the same
// spot and UpgradeProgress swaps them.
constexpr float kUpgradeX = -270;
constexpr float kBadgeSize = 64;
constexpr engine::Vector2 kEndPanelSize{920, 760};
constexpr int kEndSortOffset = 5;
constexpr engine::Color kDark{0.30f, 0.22f, 0.15f, 1};

// The tutorial steps that stand for a completed quest. ShowImmediateLocation uses them to point at
// the upgrade button again, OnBuyUpgradeHandler to point at the button back to the field.
bool IsQuestCompleteStep(ETutorialStep step) {
    return step == ETutorialStep::S3_q1_complete || step == ETutorialStep::S4_q2_complete ||
           step == ETutorialStep::S6_q3_complete;
}

// Gives null when there is no location data, so callers check the result or fall back to index 0.
LocationItem* CurrentLocation() {
    LocationDataController* locations = GameDataController::LocationDataController();
    return locations ? locations->CurrentLocationItem() : nullptr;
}

// Accepts null and skips the call when the object is already in the wanted state, so repeated
// refreshes do not activate it again.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void Click() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
}

}  // namespace

UILocationTopBar* UILocationManager::LocationTopBarUI() const { return _locationTopBarUi.get(); }

UILocationTopBar* UILocationManager::CurrentTopBar() {
    auto* screen = Instance();
    return screen ? screen->LocationTopBarUI() : nullptr;
}

void UILocationManager::OnWake() {
    SceneComponentSingleton::OnWake();
    engine::Ref<UILocationManager> self(this);
    // Ties a button to a member function. The handler goes through a Ref that is checked at click
    // time, so a click that outlives the screen does nothing; a missing button is skipped.
    auto bind = [&](const engine::Ref<engine::Button>& button, void (UILocationManager::*handler)()) {
        if (auto* b = button.get())
            b->onClick.AddListener(this, [self, handler] {
                if (auto* screen = self.get()) (screen->*handler)();
            });
    };
    bind(_finishUpgradeButton, &UILocationManager::OnFinishLocationClick);
    bind(_switchGameButton, &UILocationManager::OnSwitchGameButtonClick);
    bind(rateUsButton, &UILocationManager::OnRateUsClick);
    if (auto* finger = _swipeTutorFinger.get()) finger->HideFinger(true);
    if (auto* finger = _questTutorFinger.get()) finger->HideFinger(true);
}

void UILocationManager::OnStarted() {
    if (auto* upgrades = LocationUpgradesManager::Instance())
        upgrades->onCompleteUpgradeAnimation.Add(this, &UILocationManager::OnUpgradeAnimFinished);
    const float barHeight = _bottomContainer ? _bottomContainer->rect().height : kBottomHeight;
    // Three bar heights down, so the things that stick out above the bar leave the view with it.
    // With the fallback height of 260 this is -780.
    _hideBottomBarPos = {0, -3 * barHeight};
    if (auto* sound = SoundManager::Instance()) {
        // Removing first keeps a single subscription, so one music change cannot start the
        // ambience twice.
        sound->onMusicChangeState.Remove(this);
        sound->onMusicChangeState.Add(this, &UILocationManager::OnMusicChangeStateHandler);
    }
    AppEventsController::onHappenedGlobalAction().Add(this, &UILocationManager::OnHappenedGlobalAction);
    Initialize(CurrentLocation());
}

void UILocationManager::Initialize(const LocationItem* location) {
    engine::Ref<UILocationManager> self(this);
    // Taps on the location itself arrive here and end in OnLocationClickAction, which decides
    // between showing and hiding the bars.
    if (auto* click = _locationClickButton.get())
        click->Initialize([self](bool hideBackNarrative) {
            if (auto* screen = self.get()) screen->OnLocationClickAction(hideBackNarrative);
        });
    if (auto* bar = _locationTopBarUi.get()) bar->Initialize(location);
}

// The canvas switch is what counts as "on"; the object may stay active, with its subscriptions,
// while the screen is not drawn.
bool UILocationManager::IsOn() const {
    auto* canvas = _mainCanvas.get();
    return canvas && canvas->enabled();
}

// The canvas is switched before the enable or disable work, so IsOn already gives the new state
// while that work runs.
void UILocationManager::SetStatus(bool status) {
    if (auto* canvas = _mainCanvas.get()) canvas->set_enabled(status);
    if (status) {
        OnEnableScreen();
        PlayLocationAmbience();
    } else {
        _playLocationAmbience = false;
        OnDisableScreen();
    }
}

// Brings the screen to its starting state. The order matters: the old subscription goes before the
// new one, the show block is lifted before UpgradeProgress may ask for the bars, and the bars are
// put away after it.
void UILocationManager::OnEnableScreen() {
    Unsubscribe();
    if (GameDataController* root = GameDataController::Instance()) {
        root->OnQuestCompleted.Add(this, &UILocationManager::OnBuyUpgradeHandler);
        // Remembers which controller was subscribed to, since a later Unsubscribe may run when
        // another one is current.
        _subscribedRoot = root;
    }
    AppEventsController::LogAction(EAppEvent::LocationEnable);
    LocationItem* location = CurrentLocation();
    // A location that was already complete when the screen opens gets its end display here; one
    // completed during play gets it from OnUpgradeAnimFinished.
    SetEndLocationsState(location && location->IsFullComplete());
    _preventShowUITillEnable = false;
    auto* upgrades = LocationUpgradesManager::Instance();
    // Chooses between the upgrade and finish buttons without animation. With no upgrades to count
    // the choice is skipped, as the progress would read as 0.
    if (upgrades && upgrades->UpgradesViewController() && upgrades->UpgradesViewController()->HasUpgrades())
        UpgradeProgress(location, false);
    // State, top bar and bottom bar are set to hidden together, whatever UpgradeProgress did to
    // them just before. If the state stayed OPENING, the next ShowLocationUI would return at once
    // and the bars would remain off screen.
    _uiState = EScreenState::CLOSE;
    if (auto* bar = _locationTopBarUi.get()) {
        bar->Hide(false, {});
        bar->HideTopFlowers(false);
    }
    if (auto* bottom = _bottomContainer.get()) bottom->set_anchoredPosition(_hideBottomBarPos);
    // The entry narrative is for locations not yet completed. The cross-scene flag is read and
    // then cleared, so it affects one opening and not the next.
    if (!location || location->LocationState() != ELevelState::Completed) {
        ShowImmediateLocation(CrossSceneController::ShowImmediateLocation());
        CrossSceneController::SetShowImmediateLocation(false);
    }
    if (upgrades) upgrades->Subscribe();
    if (auto* button = _switchGameButton.get()) SetShown(button->gameObject(), GameScreenManager::CanSwipeToGame(false));
    RefreshBadges();
}

void UILocationManager::OnDisabled() { OnDisableScreen(); }

// Clears what is visible or playing on this screen. The quest subscription stays in place until
// the next OnEnableScreen or OnDestroyed drops it.
void UILocationManager::OnDisableScreen() {
    if (auto* finger = _swipeTutorFinger.get()) finger->HideFinger(true);
    if (auto* finger = _questTutorFinger.get()) finger->HideFinger(true);
    SetEndLocationsState(false);
    AppEventsController::LogAction(EAppEvent::LocationDisable);
    _playLocationAmbience = false;
}

void UILocationManager::ShowFinger(const engine::Ref<UITutorFinger>& finger) {
    if (auto* f = finger.get()) f->Show(true, EFingerGesture::Click, FingerDelay, true);
}

// Picks what the player sees on entry. An unfinished step for this location starts its narrative;
// otherwise an open quest-complete step brings back the finger on the upgrade button.
void UILocationManager::ShowImmediateLocation(bool immediate) {
    LocationItem* location = CurrentLocation();
    const int index = location ? location->LocationIndex() : 0;
    const ETutorialStep step = TutorialData::GetStepByLocation(index, immediate);
    if (step == ETutorialStep::None || TutorialData::IsDoneTutorialStep(step)) {
        const ETutorialStep current = TutorialController::Step();
        if (IsQuestCompleteStep(current) && !TutorialData::IsDoneTutorialStep(current)) ShowFinger(_questTutorFinger);
        return;
    }
    // Marked as done before the narrative starts, so entering again during it does not find
    // S1_Anna still open. The callback below uses the saved step, not the stored progress, to
    // decide on the finger.
    if (step == ETutorialStep::S1_Anna) TutorialData::FinishTutorialStep(ETutorialStep::S1_Anna);
    engine::Ref<UILocationManager> self(this);
    // The callback is handed over with the request, and the returned function starts the
    // narrative. If that function is empty nothing plays.
    auto start = LocationsNarrativesManager::GetStartLocationNarrative(index, [self, step] {
        if (step != ETutorialStep::S1_Anna) return;
        if (auto* screen = self.get()) screen->ShowFinger(screen->_swipeTutorFinger);
    });
    if (start) start();
}

// Reacts to each completed quest: badges are refreshed for every kind, while fingers, narrative
// and progress follow for location quests alone.
void UILocationManager::OnBuyUpgradeHandler(const BaseQuestItem* quest) {
    RefreshBadges();
    if (!quest || quest->QuestType() != EQuestType::Location) return;
    // The upgrade finger goes away first, as the player has just done what it asked; after a
    // quest-complete step the finger moves to the button back to the field.
    if (auto* finger = _questTutorFinger.get()) finger->HideFinger(true);
    const ETutorialStep step = TutorialController::Step();
    if (IsQuestCompleteStep(step)) ShowFinger(_swipeTutorFinger);
    // The narrative waits for Step3NarrativeDelay and looks its controller up when the delay ends,
    // so nothing is held if the scene changes in between.
    if (step == ETutorialStep::S3_q1_complete)
        RoutineExecutor::Perform(
            [] {
                if (auto* narratives = NarrativeController::Instance()) narratives->ShowNarrativeTutorial_Step3_01();
            },
            Step3NarrativeDelay);
    UpgradeProgress(CurrentLocation(), true);
}

// Shows one of two buttons by progress: 0.75 gives the upgrade button, 1 gives the finish button
// and brings the bars in. A location without upgrade items counts as 0.
void UILocationManager::UpgradeProgress(const LocationItem* locationItem, bool animated) {
    const float progress =
        locationItem && locationItem->UpgradesItems() ? locationItem->UpgradesItems()->UpgradesProgress() : 0.f;
    RefreshBadges();
    engine::Animator* animator = _finishUpgradeButtonAnimator.get();
    if (progress >= 1) {
        // Asked for before the finish button turns on. From then on that button being active makes
        // HideLocationUI refuse to hide the bars.
        ShowLocationUI(true, animated);
        if (auto* up = _upgradeButton.get()) SetShown(up->gameObject(), false);
        if (auto* finish = _finishUpgradeButton.get()) SetShown(finish->gameObject(), true);
        // The pulse starts once: an enabled animator has already been triggered. Without animation
        // the finish button appears but stays still.
        if (animator && !animator->enabled() && animated) {
            animator->set_enabled(true);
            animator->SetTrigger("finish");
        }
        return;
    }
    if (auto* up = _upgradeButton.get()) SetShown(up->gameObject(), true);
    if (auto* finish = _finishUpgradeButton.get()) SetShown(finish->gameObject(), false);
    // Stops the pulse when the location is not finished, and leaves the animator ready for the
    // check above to start it again.
    if (animator) animator->set_enabled(false);
}

// Slides the bars in unless they are already in or on their way. Without withUpgrades the state is
// marked OPEN and nothing moves.
void UILocationManager::ShowLocationUI(bool withUpgrades, bool animated) {
    if (_uiState == EScreenState::OPEN || _uiState == EScreenState::OPENING) return;
    // Ends a hide still in progress; otherwise two sequences would write the position of the same
    // bar.
    _uiSequence.Kill();
    if (!withUpgrades) {
        _uiState = EScreenState::OPEN;
        return;
    }
    _uiState = EScreenState::OPENING;
    // With the block from HideLocationUI set, the state changes but neither bar moves.
    // OnEnableScreen lifts the block.
    if (!_preventShowUITillEnable) {
        engine::Ref<UILocationManager> self(this);
        if (auto* bar = _locationTopBarUi.get())
            bar->Show(animated, [self] {
                // The top bar may finish after a hide has begun. Checking for OPENING keeps that
                // late call from marking closing bars as open.
                if (auto* screen = self.get(); screen && screen->_uiState == EScreenState::OPENING)
                    screen->_uiState = EScreenState::OPEN;
            });
        if (auto* bottom = _bottomContainer.get()) {
            if (animated) {
                engine::Ref<engine::RectTransform> ref(bottom);
                _uiSequence = engine::Tweens::NewSequence();
                // The start is read from the bar itself, so a slide that replaces a half-finished
                // one carries on from where the bar stands, not from the hidden position.
                _uiSequence.Append(engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                                             [ref](engine::Vector2 v) {
                                                                 if (ref) ref->set_anchoredPosition(v);
                                                             },
                                                             {0, 0}, ShowBarsTime, bottom))
                    .SetTarget(gameObject());
            } else {
                bottom->set_anchoredPosition({0, 0});
            }
        }
    }
    if (auto* button = _gameEventButton.get()) button->TryShowGameEventButton();
    RefreshBadges();
}

// The reverse of ShowLocationUI, with the same early return and the same killing of the running
// slide. preventShowTillEnable makes later show requests leave the bars where they are.
void UILocationManager::HideLocationUI(bool animated, bool preventShowTillEnable) {
    if (_uiState == EScreenState::CLOSE || _uiState == EScreenState::CLOSING) return;
    // A finished location keeps its bars.
    if (auto* finish = _finishUpgradeButton.get(); finish && finish->gameObject()->activeSelf()) return;
    _uiSequence.Kill();
    _uiState = EScreenState::CLOSING;
    _preventShowUITillEnable = preventShowTillEnable;
    engine::Ref<UILocationManager> self(this);
    if (auto* bar = _locationTopBarUi.get())
        bar->Hide(animated, [self] {
            if (auto* screen = self.get(); screen && screen->_uiState == EScreenState::CLOSING)
                screen->_uiState = EScreenState::CLOSE;
        });
    else
        _uiState = EScreenState::CLOSE;
    auto* bottom = _bottomContainer.get();
    if (!bottom) return;
    if (!animated) {
        // The hidden place worked out in OnStarted, the same one the animated slide ends at.
        bottom->set_anchoredPosition(_hideBottomBarPos);
        return;
    }
    engine::Ref<engine::RectTransform> ref(bottom);
    _uiSequence = engine::Tweens::NewSequence();
    _uiSequence.Append(engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                                 [ref](engine::Vector2 v) {
                                                     if (ref) ref->set_anchoredPosition(v);
                                                 },
                                                 _hideBottomBarPos, HideBarsTime, bottom))
        .SetTarget(gameObject());
}

// Works as a toggle when hideBackNarrative is true: open or opening bars go away, hidden ones come
// back. When it is false the request is to show, which does nothing if the bars are already there.
void UILocationManager::OnLocationClickAction(bool hideBackNarrative) {
    if (hideBackNarrative && (_uiState == EScreenState::OPEN || _uiState == EScreenState::OPENING))
        HideLocationUI(true, false);
    else
        ShowLocationUI(true, true);
}

// Chooses the end display for a completed location. On the last location it is the panel inside
// this screen; on an earlier one it is the UILocationEndScreen popup. A false state puts the panel
// away and leaves the popup alone.
void UILocationManager::SetEndLocationsState(bool state) {
    LocationDataController* locations = GameDataController::LocationDataController();
    engine::Canvas* canvas = _endLocationsCanvas.get();
    if (state && locations && locations->IsLastLoc()) {
        if (canvas) {
            SetShown(canvas->gameObject(), true);
            canvas->set_enabled(true);
        }
        return;
    }
    // Reached also for a completed location that is not the last, so the panel is off before the
    // popup opens.
    if (canvas) {
        canvas->set_enabled(false);
        SetShown(canvas->gameObject(), false);
    }
    if (state && locations) UILocationEndScreen::Show(locations->CurrentLocationId());
}

// Checked when the upgrade animation ends, not when the quest is bought, so the end display does
// not cover the last upgrade while it appears.
void UILocationManager::OnUpgradeAnimFinished() {
    LocationItem* location = CurrentLocation();
    SetEndLocationsState(location && location->IsFullComplete());
}

void UILocationManager::OnRateUsClick() {
    Click();
    ApplicationController::RateUs(EScreenId::Location);
}

void UILocationManager::OnSwitchGameButtonClick() {
    // While the camera moves the button does nothing: leaving mid-move would strand the move.
    auto* view = LocationScreenManager::Instance();
    auto* screens = GameScreenManager::Instance();
    if ((view && view->IsSwitchingScreen()) || (screens && screens->IsSwitchingScreen())) {
        engine::Log::Info("UILocationManager -> OnSwitchGameButtonClick -> the view is moving, ignored");
        return;
    }
    Click();
    AnalyticsController::TrackButtonClick(EScreenId::Location, EButtonId::Level, EAnalyticsFlags::AppMetrica);
    if (screens) screens->SwitchToGameScreen(true, true);
    if (auto* bar = _locationTopBarUi.get()) bar->UnsubscribeEvents();
}

// Uses the same toggle as a tap on the location. As the finish button is active when tapped,
// HideLocationUI returns early and open bars stay.
void UILocationManager::OnFinishLocationClick() {
    Click();
    OnLocationClickAction(true);
}

// Claimed rewards can change whether the event button should appear, so it is asked again here as
// well as in ShowLocationUI.
void UILocationManager::OnHappenedGlobalAction(EAppEvent event, const std::any& /*data*/) {
    if (event != EAppEvent::EventClaimRewards) return;
    if (auto* button = _gameEventButton.get()) button->TryShowGameEventButton();
}

void UILocationManager::PlayLocationAmbience() {
    // Recorded so that OnMusicChangeStateHandler can start the ambience again when the player
    // turns music back on.
    _playLocationAmbience = true;
    LocationItem* location = CurrentLocation();
    const int index = location ? location->LocationIndex() : 0;
    // Ambiences are named up to the sixth location; the sound service plays nothing for the others.
    if (auto* sound = SoundManager::Instance())
        sound->PlayMusic(ESoundGroup::LOCATION_AMBIENCE,
                         static_cast<ESound>(static_cast<int>(ESound::location_ambience) + index), false);
}

// Turning music on while another screen is up must not start this ambience, hence both the canvas
// and the flag are checked.
void UILocationManager::OnMusicChangeStateHandler(bool on) {
    if (on && IsOn() && _playLocationAmbience) PlayLocationAmbience();
}

// Leaves the event at the first completed step, whichever it is, and finishes FirstSwipeToGame if
// that step was the swipe.
void UILocationManager::OnTutorStepFirstKitchenComplete(ETutorialStep step) {
    TutorialData::onTutorComplete().Remove(this);
    if (step == ETutorialStep::SwipeToGame) TutorialData::FinishTutorialStep(ETutorialStep::FirstSwipeToGame);
}

// Same one-time pattern as the handler above, but it finishes the step for the swipe after the
// first upgrade.
void UILocationManager::OnTutorStepFirstUpgradeComplete(ETutorialStep step) {
    TutorialData::onTutorComplete().Remove(this);
    if (step == ETutorialStep::SwipeToGame) TutorialData::FinishTutorialStep(ETutorialStep::SwipeToGameAfterFirstUpgrade);
}

// Returns false and changes nothing while the location is incomplete. Otherwise it marks and
// reports completion, then switches the whole object off, not just the canvas, and returns true.
bool UILocationManager::ShowLocationComplete(LocationItem* location) {
    if (!LocationUpgradesManager::CheckLocationComplete(location)) return false;
    location->SetMarkAsCompleted(true);
    AnalyticsController::TrackLocationComplete(location->LocationIndex(), EAnalyticsFlags::AppMetrica);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::location_complete);
    gameObject()->SetActive(false);
    return true;
}

// Reuses the level end screen to show a picture of the finished location. The callback passes to
// that screen; if there is none, the method returns without running it.
void UILocationManager::ShowLocationCompleteByScreen(std::function<void()> callback) {
    engine::TexturePtr picture;
    // The picture is optional: with no location view the end screen gets a null image.
    if (auto* view = LocationScreenManager::Instance()) picture = view->GetLocationRT();
    if (auto* bubble = LocationUpgradeObjectNarrative::Instance()) bubble->Hide(true);
    auto* screen = UILevelEndScreen::Instance();
    if (!screen) {
        engine::Log::Warning("UILocationManager -> ShowLocationCompleteByScreen -> no end screen in the loaded scenes");
        return;
    }
    screen->Show(true, false, std::move(callback), 0, 0, picture ? picture->image() : nullptr);
}

void UILocationManager::RefreshBadges() {
    if (auto* button = _upgradeButton.get()) button->UpdateNotification();
    // Build points both fields at the same control, so the comparison saves a second update of one
    // badge.
    if (auto* button = _upgradesControl.get(); button && button != _upgradeButton.get()) button->UpdateNotification();
}

// The remembered controller may be gone by now, so it is looked for among the loaded ones and
// touched only when found. If it is gone, forgetting the pointer is enough.
void UILocationManager::Unsubscribe() {
    if (!_subscribedRoot) return;
    for (GameDataController* root : GameDataController::LoadedControllers())
        if (root == _subscribedRoot) root->OnQuestCompleted.Remove(this, &UILocationManager::OnBuyUpgradeHandler);
    _subscribedRoot = nullptr;
}

void UILocationManager::OnDestroyed() {
    SceneComponentSingleton::OnDestroyed();
    TutorialData::onTutorComplete().Remove(this);
    Unsubscribe();
    AppEventsController::onHappenedGlobalAction().Remove(this);
    // Asks whether the sound manager exists before fetching it, so teardown does not go through
    // Instance() when there is none.
    if (SoundManager::HasInstance())
        if (auto* sound = SoundManager::Instance()) sound->onMusicChangeState.Remove(this);
    _uiSequence.Kill();
}

namespace {

// A count badge at a button's upper right corner, hidden until there is something to count.
UIAllQuestButton* WithBadge(engine::Button* button) {
    auto* place = ScreenBuild::Box("Badge", button->gameObject(), {1, 1}, {-16, -16}, {kBadgeSize, kBadgeSize});
    auto* group = place->gameObject()->AddComponent<engine::CanvasGroup>();
    // The badge overlaps its button, so it has to let taps through to it.
    group->blocksRaycasts = false;
    auto* circle = ScreenBuild::Picture("Circle", place->gameObject(), {0.5f, 0.5f}, {0, 0}, {kBadgeSize, kBadgeSize},
                                        "badge_red");
    circle->raycastTarget = false;
    auto* count = ScreenBuild::Label(circle->gameObject(), "", 36, engine::Color::white());
    place->gameObject()->SetActive(false);
    // The control sits on the button's own object, so hiding the object of _upgradeButton hides
    // the whole button and not just its badge.
    auto* quests = button->gameObject()->AddComponent<UIAllQuestButton>();
    quests->_button = engine::Ref<engine::Button>(button);
    quests->_notificationPanel = engine::Ref<engine::GameObject>(place->gameObject());
    quests->_notificationCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
    quests->_countText = engine::Ref<engine::Text>(count);
    return quests;
}

// Builds a two-state animation: still by default, then a looping pulse once "finish" is triggered.
// No transition leads back, so the pulse goes on until UpgradeProgress disables the animator.
std::shared_ptr<const engine::AnimatorController> FinishPulse() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "FinishButton";
    c->parameters = {{"finish", engine::AnimatorParameterType::Trigger}};
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState pulse;
    pulse.name = "Finish";
    pulse.length = 1.2f;
    pulse.loop = true;
    // Begins and ends at 1, so the loop has no jump. At the peak of 1.08 the 440 by 160 button
    // measures 475.2 by 172.8.
    pulse.curves.push_back({"scale", engine::AnimationCurve::Linear({{0, 1}, {0.5f, 1.08f}, {1, 1}})});
    c->states = {idle, pulse};
    c->defaultState = idle.name;
    engine::AnimatorTransition go;
    go.to = pulse.name;
    go.conditions = {{engine::AnimatorConditionMode::If, "finish", 0}};
    c->transitions = {go};
    return c;
}

std::string Term(const char* key) { return LocalizationManager::GetLocalization(key); }

}  // namespace

// Creates the screen's tree from back to front, adds the manager component once its parts exist,
// links them and returns it with the canvas off. SetStatus(true) makes it visible.
UILocationManager* UILocationManager::Build(engine::Scene& scene) {
    engine::GameObject* root = ScreenBuild::CanvasRoot("LocationScreen", scene, SortOrder);
    auto* canvas = root->GetComponent<engine::Canvas>();

    // Behind everything of the screen: taps on the location itself.
    auto* clickRect = ScreenBuild::Stretch("LocationClickButton", root);
    auto* clickImage = clickRect->gameObject()->AddComponent<engine::Image>();
    // Fully transparent but still an image, which gives the button an area that can be tapped.
    clickImage->color = {1, 1, 1, 0};
    auto* clickButton = clickRect->gameObject()->AddComponent<engine::Button>();
    auto* click = clickRect->gameObject()->AddComponent<LocationClickButton>();
    click->_button = engine::Ref<engine::Button>(clickButton);
    // A layer mask, not a layer number: the shift sets the one bit for the location layer, as
    // layer 3 would give 8.
    click->_layers = 1 << LocationUpgradesBuilder::LocationLayer;

    UILocationTopBar* topBar = UILocationTopBar::Build(root);

    auto* safe = ScreenBuild::Stretch("SafeArea", root);
    safe->gameObject()->AddComponent<engine::SafeArea>();
    auto* bottom = ScreenBuild::Box("BottomBar", safe->gameObject(), {0.5f, 0}, {0, 0}, {0, kBottomHeight});
    // Stretched across the width of the safe area. Raising the centre by half the height, 130 of
    // 260, rests the bar on the lower edge.
    bottom->SetLayout({0, 0}, {1, 0}, {0, kBottomHeight / 2}, {0, kBottomHeight});
    // The bar itself sits inside a container that slides; its home is (0, 0).
    auto* slide = ScreenBuild::Stretch("Slide", bottom->gameObject());
    ScreenBuild::Picture("Panel", slide->gameObject(), {0.5f, 0.5f}, {0, -10}, kBottomPanelSize, "loc_bottom_bar")
        ->raycastTarget = false;
    auto* toField = ScreenBuild::MakeButton("SwitchGameButton", slide->gameObject(), {0, 0.5f}, {kSwitchX, 0},
                                            {kSwitchSize, kSwitchSize}, "button_round", "", 10);
    ScreenBuild::Picture("Icon", toField->gameObject(), {0.5f, 0.5f}, {0, 10}, {110, 110}, "loc_icon_field")
        ->raycastTarget = false;
    auto* fieldCaption = ScreenBuild::Box("Caption", toField->gameObject(), {0.5f, 0}, {0, -6}, {240, 44});
    ScreenBuild::Label(fieldCaption->gameObject(), Term("LOCATION_SCREEN_FIELD"), 32, engine::Color::white());
    auto* upgrade = ScreenBuild::MakeButton("UpgradeButton", slide->gameObject(), {1, 0.5f}, {kUpgradeX, 0}, kUpgradeSize,
                                            "button_green", Term("LOCATION_SCREEN_UPGRADES"), 50);
    ScreenBuild::Picture("Icon", upgrade->gameObject(), {0, 0.5f}, {70, 4}, {96, 96}, "loc_icon_upgrade")
        ->raycastTarget = false;
    UIAllQuestButton* upgrades = WithBadge(upgrade);
    auto* finish = ScreenBuild::MakeButton("FinishUpgradeButton", slide->gameObject(), {1, 0.5f}, {kUpgradeX, 0},
                                           kUpgradeSize, "button_orange", Term("LOCATION_SCREEN_FINISHED"), 50);
    ScreenBuild::Picture("Icon", finish->gameObject(), {0, 0.5f}, {70, 4}, {96, 96}, "loc_icon_finished")
        ->raycastTarget = false;
    auto* finishAnimator = finish->gameObject()->AddComponent<engine::Animator>();
    finishAnimator->SetController(FinishPulse());
    engine::Ref<engine::Transform> finishRef(finish->transform());
    // The name has to match the "scale" curve in FinishPulse, or the animation has nothing to
    // drive. The Ref covers a button destroyed before its animator stops.
    finishAnimator->BindProperty("scale", [finishRef](float s) {
        if (finishRef) finishRef->set_localScale({s, s, 1});
    });
    // Starts disabled because UpgradeProgress takes a disabled animator as the sign that the pulse
    // has not been started.
    finishAnimator->set_enabled(false);
    finish->gameObject()->SetActive(false);
    auto* eventButton = ScreenBuild::Box("GameEventButton", slide->gameObject(), {0.5f, 1}, {60, 90}, {150, 150});
    auto* gameEvent = UIGameEventButton::Build(eventButton->gameObject());
    eventButton->gameObject()->SetActive(false);

    // After the last location: a panel of its own, over the bars.
    auto* endRect = ScreenBuild::Stretch("EndLocations", safe->gameObject());
    auto* endCanvas = endRect->gameObject()->AddComponent<engine::Canvas>();
    // Its own sorting lifts the panel above the rest of this screen, which shares the root canvas.
    endCanvas->overrideSorting = true;
    endCanvas->sortingOrder = SortOrder + kEndSortOffset;
    // Larger than the 1080 by 1920 reference, by 160 on each side and 340 at top and bottom, to
    // reach past the safe area. It takes taps, so the bars beneath cannot be pressed.
    ScreenBuild::Picture("Dim", endRect->gameObject(), {0.5f, 0.5f}, {0, 0}, {1400, 2600}, "dim")->raycastTarget = true;
    auto* panel = ScreenBuild::Picture("Panel", endRect->gameObject(), {0.5f, 0.5f}, {0, 40}, kEndPanelSize, "panel");
    ScreenBuild::Picture("Trophy", panel->gameObject(), {0.5f, 1}, {0, -150}, {220, 220}, "trophy")->raycastTarget = false;
    auto* title = ScreenBuild::Box("Title", panel->gameObject(), {0.5f, 1}, {0, -320}, {820, 90});
    ScreenBuild::Label(title->gameObject(), Term("LOCATION_END_ALL_TITLE"), 56, kDark);
    auto* body = ScreenBuild::Box("Text", panel->gameObject(), {0.5f, 0.5f}, {0, -60}, {800, 160});
    ScreenBuild::Label(body->gameObject(), Term("LOCATION_END_ALL_TEXT"), 38, kDark, false);
    auto* rate = ScreenBuild::MakeButton("RateUsButton", panel->gameObject(), {0.5f, 0}, {0, 120}, {420, 140},
                                         "button_green", Term("LOCATION_END_ALL_RATE"), 48);
    // Canvas and object are both switched off, the same pair that SetEndLocationsState turns on
    // and off.
    endCanvas->set_enabled(false);
    endRect->gameObject()->SetActive(false);

    auto* screen = root->AddComponent<UILocationManager>();
    screen->_mainCanvas = engine::Ref<engine::Canvas>(canvas);
    screen->_switchGameButton = engine::Ref<engine::Button>(toField);
    screen->_upgradeButton = engine::Ref<UIAllQuestButton>(upgrades);
    screen->_finishUpgradeButton = engine::Ref<engine::Button>(finish);
    screen->_finishUpgradeButtonAnimator = engine::Ref<engine::Animator>(finishAnimator);
    // The inner sliding container, not BottomBar: the show and hide slides move it between (0, 0)
    // and the hidden position while its parent keeps the layout.
    screen->_bottomContainer = engine::Ref<engine::RectTransform>(slide);
    screen->_locationClickButton = engine::Ref<LocationClickButton>(click);
    screen->_upgradesControl = engine::Ref<UIAllQuestButton>(upgrades);
    screen->_locationTopBarUi = engine::Ref<UILocationTopBar>(topBar);
    screen->_endLocationsCanvas = engine::Ref<engine::Canvas>(endCanvas);
    screen->rateUsButton = engine::Ref<engine::Button>(rate);
    // Each finger is built under the button it points at: the swipe finger on the way back to the
    // field, the quest finger on the upgrade button.
    screen->_swipeTutorFinger = engine::Ref<UITutorFinger>(UITutorFinger::Build(toField->gameObject()));
    screen->_questTutorFinger = engine::Ref<UITutorFinger>(UITutorFinger::Build(upgrade->gameObject()));
    screen->_gameEventButton = engine::Ref<UIGameEventButton>(gameEvent);
    // Off until the location is shown.
    canvas->set_enabled(false);
    // Activated after the fields are linked, because OnWake reads the buttons and fingers from
    // them.
    root->SetActive(true);
    return screen;
}

}  // namespace game
