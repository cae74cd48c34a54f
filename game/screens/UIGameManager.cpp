/*
 * Ties the merge field's rules, view, tutorial, analytics and saving together for one visit to the
 * field. OnCreated builds the rules and shows the screen; a frame after Start, OnStarted connects
 * the view and subscribes to events, which from then on drive the top bar, the tutorial and the
 * shop button. Pausing or losing focus saves the game. Quitting and destruction both end in Close,
 * which runs once and takes things down in a fixed order: hint, view, subscriptions, rules. The
 * store, the quest root and the wallet belong to others and may go first, so they are compared
 * with the current ones before use.
 */
#include "game/screens/UIGameManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/CrossSceneController.h"
#include "game/core/GameStateController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimeController.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/PassiveHintController.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/field/UIObjectInfoPanel.h"
#include "game/field/UIRewardQueueController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/NarrativeController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/rewards/UIGameEventRewardButton.h"
#include "game/rewards/UIQuestPanelController.h"
#include "game/screens/EFingerGesture.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/UIAllQuestButton.h"
#include "game/screens/UILevelScreen.h"
#include "game/screens/UILocationManager.h"
#include "game/screens/UILocationTopBar.h"
#include "game/screens/UITopBarManager.h"
#include "game/screens/UITutorFinger.h"
#include "game/shop/UIAddEnergyScreen.h"
#include "game/shop/UIObjectsShopScreen.h"
#include "game/shop/UIShopGemsScreen.h"
#include "game/shop/UIShopScreen.h"

namespace game {

namespace {
// Shortens the calls below. It does no check of its own, so the handlers that depend on a running
// tutorial are added or called under TutorialController::Active().
TutorialController* Tutorial() { return TutorialController::Instance(); }
}  // namespace

UIGameManager::UIGameManager() : _passiveHintController(std::make_unique<PassiveHintController>()) {}
UIGameManager::~UIGameManager() = default;

UIFieldController* UIGameManager::FieldView() const { return _uiFieldController.get(); }
UIQuestPanelController* UIGameManager::QuestPanelController() const { return _uiQuestPanelController.get(); }
UIRewardQueueController* UIGameManager::RewardQueueController() const { return _uiRewardQueueController.get(); }
UIObjectInfoPanel* UIGameManager::ObjectInfoPanel() const { return _uiObjectInfoPanel.get(); }

void UIGameManager::OnCreated() {
    ScreenSingleton::OnCreated();
    // Not owned: the pointer may outlive the store, which is why Unsubscribe compares it with the
    // current store first.
    _gameFieldController = GameDataController::GameFieldDataController();
    auto* bundle = GameDataController::GameConfigModel();
    if (_gameFieldController && bundle) {
        _fieldController = std::make_unique<FieldController>(_gameFieldController,
                                                             GameDataController::BackpackDataController(), bundle);
        // Unsubscribe has no counterpart for this one: the event belongs to the field controller,
        // which this class owns and destroys in Close.
        _fieldController->OnResourceShort.Add(this, &UIGameManager::OnResourceShort);
    } else {
        engine::Log::Error("UIGameManager -> OnCreated -> the current game mode has no field");
    }
    // Off before the show, whose tutorial check may point at the shop.
    if (auto* finger = _shopTutorialFinger.get()) finger->HideFinger(true);
    Show(true, false);
    if (auto* next = _nextLocationButton.get()) next->onClick.Add(this, [this] { OnNextLocationButtonClicked(); });
    if (auto* shop = _shopButton.get()) shop->onClick.Add(this, [this] { OnShopButtonClicked(); });
}

void UIGameManager::OnResourceShort(const ResourceShortage& shortage) {
    // Energy is tested first, so a shortage of energy opens the energy popup even when a generator
    // is set. The generator decides between the gems shop and the general shop for the other
    // items.
    if (shortage.item == EInventoryItem::ENERGY)
        UIAddEnergyScreen::Show(shortage.shopReason, true, false);
    else if (shortage.generator)
        UIShopGemsScreen::Show(shortage.generator, shortage.shopReason, true, false);
    else
        UIShopScreen::Show(shortage.item, shortage.shopReason, shortage.commonReason, true, false);
}

void UIGameManager::OnBeforeShow() {
    ScreenSingleton::OnBeforeShow();
    // Refreshed before the screen appears, so the next-location panel does not change in view.
    // OnSwipeToGame repeats it, because the location may have been completed since.
    CheckNextLocation();
}

void UIGameManager::OnAfterShow() {
    AppEventsController::LogAction(EAppEvent::GamePlayEnable);
    set_ScreenState(EScreenState::OPEN);
    CheckTutorialActivation();
    // Hands the tutorial the current experience at once; the onChangeExp subscription made in
    // OnStarted reports only later changes.
    if (TutorialController::Active())
        if (auto* wallet = ApplicationController::PlayerDataController_()) Tutorial()->OnChangeExp(wallet->ExpCount());
}

void UIGameManager::OnAfterHide() {
    ScreenSingleton::OnAfterHide();
    _currentLevelSessionTime = 0;
    AppEventsController::LogAction(EAppEvent::GameDisable);
    set_ScreenState(EScreenState::CLOSE);
}

void UIGameManager::CheckTutorialActivation() {
    if (TutorialController::Active()) Tutorial()->CheckNewTutorStep();
}

void UIGameManager::CheckNextLocation() {
    auto* panel = _nextLocationPanel.get();
    auto* locations = GameDataController::LocationDataController();
    LocationItem* current = locations && locations->HaveLocation() ? locations->CurrentLocationItem() : nullptr;
    const bool show = current && current->IsFullComplete();
    // The panel is switched only on a real change, here and for the shop button, so repeated
    // refreshes do not toggle the objects.
    if (panel && panel->activeSelf() != show) panel->SetActive(show);
    // The empty list must leave here: last would be -1 below, and std::clamp needs its upper bound
    // not to be less than the lower one.
    if (!show || _locs_sprites.empty()) return;
    // Location ids start at 1; an id outside the list takes the nearest picture.
    const int last = static_cast<int>(_locs_sprites.size()) - 1;
    // With 5 pictures last is 4: id 1 takes picture 0, id 5 takes picture 4, id 7 gives 6 and is
    // clamped to 4, and id 0 gives -1 and is clamped to 0.
    const int index = std::clamp(current->LocationIndex() - 1, 0, last);
    if (auto* image = _nextLocImage.get()) image->sprite = _locs_sprites[static_cast<size_t>(index)];
}

void UIGameManager::OnNextLocationButtonClicked() {
    auto* screens = GameScreenManager::Instance();
    if (!screens) {
        engine::Log::Warning("UIGameManager -> OnNextLocationButtonClicked -> no GameScreenManager");
        return;
    }
    screens->SwitchToLocationScreen(true, false, true, nullptr, EUpgradeItem::None);
}

void UIGameManager::OnShopButtonClicked() {
    // Asked again at the tap, since the button's visibility is refreshed only at certain moments
    // and may lag behind the tutorial.
    if (!TutorialController::CanOpenShop()) return;
    UIObjectsShopScreen::Show(EShopReason::tap, EShopReason::normal, true, false);
}

void UIGameManager::RefreshShopButton() {
    auto* shop = _shopButton.get();
    if (!shop) return;
    // The same condition as in OnShopButtonClicked; keep the two alike. Runs at the end of
    // OnStarted and after each completed quest.
    const bool show = TutorialController::CanOpenShop();
    if (shop->gameObject()->activeSelf() != show) shop->gameObject()->SetActive(show);
}

void UIGameManager::SetActiveShopTutorialFinger(bool active) {
    auto* finger = _shopTutorialFinger.get();
    if (!finger) return;
    if (active) finger->Show(true, EFingerGesture::Click, 0, true);
    else finger->HideFinger(true);
}

void UIGameManager::SetFlyingRewards(EInventoryItem item, int count, engine::Vector3 position) {
    // The reward flies to the bar of the view the player is looking at: the field's top bar during
    // the game, the location's otherwise. Without that bar there is no flight.
    if (GameStateController::IsGame()) {
        if (auto* bar = UITopBarManager::Instance()) bar->FlyInventoryItem(item, count, position, true);
        return;
    }
    if (auto* bar = UILocationManager::CurrentTopBar()) bar->FlyInventoryItem(item, count, position, true);
}

void UIGameManager::OnSwipeToGame() {
    if (auto* view = _uiFieldController.get()) view->ResetIdleState();
    if (auto* finger = _uiTutorFingerToLoc.get()) finger->HideFinger(true);
    CheckTutorialActivation();
    // The same event that OnStarted leaves out when the scene opens straight on the location.
    if (_gameFieldController) AnalyticsController::TrackLevelStart(*_gameFieldController, EAnalyticsFlags::AppMetrica);
    CheckNextLocation();
}

std::string UIGameManager::GetSaveString() const {
    return GameDataController::GetCurrentStateSaveString(GameDataController::Instance());
}

void UIGameManager::SwitchChromakey() {
    if (auto* backdrop = _chromokeyObject.get()) backdrop->SetActive(!backdrop->activeSelf());
}

void UIGameManager::SwitchUIObjects() {
    // The first object decides for the whole list, so a mixed list ends up uniform: shown, hidden,
    // shown becomes all hidden, and the next call shows them all. A first entry that is gone
    // counts as hidden.
    const bool firstActive = !_turnOffUIObjects.empty() && _turnOffUIObjects.front() &&
                             _turnOffUIObjects.front()->activeSelf();
    for (auto& object : _turnOffUIObjects)
        if (object) object->SetActive(!firstActive);
}

void UIGameManager::Start() {
    // OnStarted is put off by a frame, after the Start calls of this one. It checks _started and
    // _closed again, as either may have changed during the wait.
    if (!_started) StartCoroutine(StartedRoutine());
}

engine::Routine UIGameManager::StartedRoutine() {
    co_await engine::NextFrame();
    OnStarted();
}

void UIGameManager::OnStarted() {
    if (_started || _closed) return;
    // Set before the field check, so a scene without a field logs its error once and is not tried
    // again. Close also reads it to decide whether the view must be detached.
    _started = true;
    UIFieldController* view = _uiFieldController.get();
    if (!_fieldController || !view) {
        engine::Log::Error("UIGameManager -> OnStarted -> no field to show");
        return;
    }
    // 1. The view shows the rules' field; the hint watches it.
    view->Initialize(_fieldController.get());
    // The hint may be gone already: OnDisabled destroys it, and only the constructor makes one.
    if (_passiveHintController) {
        view->SetPassiveHintController(_passiveHintController.get());
        _passiveHintController->Initialize(_gameFieldController, view);
    }

    // 2. Collected objects fly to the top bar.
    FieldController::OnObtainObject().Add(this, [this](FieldObjectCell* cell) { OnObtainObject(cell); });
    // 3.
    if (auto* quests = _uiQuestPanelController.get()) quests->Initialize();
    // 4.
    FieldController::OnMergeOrUnlockObject().Add(this, [](FieldObjectCell* cell) { Tutorial()->OnMerge(cell); });
    if (auto* root = GameDataController::Instance()) {
        // Remembered so that Unsubscribe can tell whether the root it subscribed to is still the
        // current one.
        _subscribedRoot = root;
        root->OnQuestCompleted.Add(this, [this](const BaseQuestItem*) { RefreshShopButton(); });
    }
    // 5. The tutorial hears the field only while it runs.
    if (TutorialController::Active()) {
        // Needs no null check here or below: OnCreated makes _fieldController only when the store
        // exists, and OnStarted has returned if there is none.
        auto* store = _gameFieldController;
        store->OnObjectReloadFinish.Add(this, [](FieldObjectCell* c) { Tutorial()->OnObjectReloadFinish(c); });
        store->OnObjectActivate.Add(this, [](FieldObjectCell* c) { Tutorial()->OnObjectActivate(c); });
        store->OnObjectFeeded.Add(this, [](FieldObjectCell* c) { Tutorial()->OnObjectFeeded(c); });
        view->OnAddObject.Add(this, [](UIObjectCell* c) { Tutorial()->OnAddObject(c); });
        view->OnIdleState.Add(this, [](float time) { Tutorial()->OnIdle(time); });
        if (auto* panel = _uiObjectInfoPanel.get()) {
            panel->OnOpenChest.Add(this, [](FieldObjectCell* c) { Tutorial()->ObjectInfoOnOpenChest(c); });
            panel->OnGeneratorEmpty.Add(this, [](FieldObjectCell* c) { Tutorial()->OnGeneratorEmpty(c); });
        }
        if (auto* wallet = ApplicationController::PlayerDataController_()) {
            // Stays null when the tutorial is not running, and Unsubscribe then skips the wallet.
            _subscribedWallet = wallet;
            wallet->onChangeExp.Add(this, [](int value, bool) { Tutorial()->OnChangeExp(value); });
            wallet->onNewLevel.Add(this, [](int level) { Tutorial()->OnNewLevel(level); });
        }
        UILevelScreen::OnLevelIncreased().Add(this, [this] { CheckTutorialActivation(); });
    }
    // 6.
    view->OnSelectObject.Add(this, [this](UIObjectCell* cell) { OnSelectObject(cell); });

    // 7. The finish flag moved from a preference of its own into the default field's save.
    const EGameMode mode = GameDataController::GameMode();
    if (PrefsManager::HasKey(EPrefsKey::level_finish_sent) && mode == EGameMode::Default) {
        // Has to come before step 8, which decides by this flag. Deleting the key makes the move
        // happen once; an event game leaves the key for the next default field.
        _gameFieldController->WasLevelFinishedSent = AnalyticsController::AdditionalData().WasLevelFinishedSent();
        PrefsManager::DeleteKey(EPrefsKey::level_finish_sent);
    }
    // 8. The last visit's end was never reported (the game was killed or paused away).
    if (!_gameFieldController->WasLevelFinishedSent) {
        // The duration comes from the preference written by OnApplicationPause, as the running
        // counter of the last visit is lost with the process. Without a stored value it is 0.
        AnalyticsController::TrackLevelFinish(PrefsManager::GetFloat(EPrefsKey::game_session_time, 0.f),
                                              view->GetLastIdleTime(), *_gameFieldController, true,
                                              EAnalyticsFlags::AppMetrica);
    }
    // 9.
    if (!CrossSceneController::ShowImmediateLocation())
        AnalyticsController::TrackLevelStart(*_gameFieldController, EAnalyticsFlags::AppMetrica);
    // 10.
    view->SetActiveBackpack(TutorialData::IsDoneTutorialStep(ETutorialStep::S11_backpack) &&
                            mode == EGameMode::Default);
    // 11.
    if (TutorialController::Active()) {
        // Init comes after the subscriptions above and the view's Initialize, so whatever the
        // first step check sets off finds its listeners in place.
        Tutorial()->Init(_gameFieldController);
        Tutorial()->CheckNewTutorStep();
    }
    // 12.
    RefreshShopButton();
    // 13. An event game has its rewards button, the default game its quest list.
    const bool eventMode = mode != EGameMode::Default;
    if (auto* button = _eventGameRewardsButton.get()) {
        // Exactly one of the two buttons is active: this one in an event mode, the quest list in
        // the default mode.
        button->SetActive(eventMode);
        if (eventMode)
            if (auto* events = GameEventsConfig::Instance()) button->SetGameEventData(events->GetEventDataNameByMode(mode));
    }
    if (auto* button = _uiAllQuestButton.get()) button->SetActive(!eventMode);
}

void UIGameManager::OnObtainObject(FieldObjectCell* cell) {
    auto* view = _uiFieldController.get();
    // The flight starts at the object's place on the field, so a cell the view does not know
    // cannot fly.
    UIObjectCell* uiCell = view && cell ? view->FindUICellByData(cell) : nullptr;
    auto* bar = UITopBarManager::Instance();
    if (!uiCell || !bar) return;
    // The chain level goes where SetFlyingRewards passes its count.
    bar->FlyInventoryItem(cell->InventoryItem(), cell->ChainLevel(), uiCell->GetCellPosition(), true);
}

void UIGameManager::OnSelectObject(UIObjectCell* cell) {
    // Told of every selection, including an empty one, before the checks below look at the object.
    Tutorial()->OnSelectObject(cell);
    FieldObjectCell* obj = cell ? cell->GetFieldObjectCell() : nullptr;
    // The explanation for feeding appears on the first selection of an object that can be fed.
    // Finishing the step below closes this path for later selections, even when no narrative
    // controller was there to show it.
    if (!obj || !obj->CanBeFeeded() || TutorialData::IsDoneTutorialStep(ETutorialStep::FeededGen)) return;
    if (auto* narratives = NarrativeController::Instance()) narratives->ShowNarrativeTutorialFeededGen();
    TutorialController::FinishTutorialWithoutEvent(ETutorialStep::FeededGen, false);
}

void UIGameManager::Update() {
    if (GameStateController::CurrentState() == EGameState::Game)
        _currentLevelSessionTime += engine::Time::deltaTime();
    else
        _currentLevelSessionTime = 0;
}

void UIGameManager::SaveGameData() {
    // Asked for anew instead of using _gameFieldController, because a save can come at the end of
    // the scene, when that store may have been replaced or removed.
    GameFieldDataController* store = GameDataController::GameFieldDataController();
    if (store) store->LastActiveDate = TimeController::GetCurrentTime();
    GameDataController::SaveData(false);
    // Stamped again, so the second save carries its own time and not that of the first.
    if (store) store->LastActiveDate = TimeController::GetCurrentTime();
    GameDataController::SaveData(true);
    // Runs on pause and loss of focus. Close has destroyed the hint by the time it saves, so there
    // the hint's own Destroy does the storing.
    if (_passiveHintController) _passiveHintController->SaveOnExit();
}

void UIGameManager::OnApplicationPause(bool paused) {
    // Resuming needs nothing, and after Close the visit has been saved and its rules are gone.
    if (!paused || _closed) return;
    SaveGameData();
    // Kept for the next start: if the process ends while paused, OnStarted reports the visit's end
    // with this time.
    PrefsManager::SetFloat(EPrefsKey::game_session_time, _currentLevelSessionTime, false, true);
}

void UIGameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && !_closed) SaveGameData();
}

// A window closed by the player may not take the scene down before the store goes: the visit ends
// here, and destruction later finds nothing left to do.
void UIGameManager::OnApplicationQuit() { Close(); }

void UIGameManager::OnDisabled() {
    ScreenSingleton::OnDisabled();
    DestroyHint();
}

// Once: the hint stores its count and lets go; the view forgets it first.
void UIGameManager::DestroyHint() {
    // Both OnDisabled and Close come here, in either order; the second call finds the pointer
    // empty.
    if (!_passiveHintController) return;
    if (auto* view = _uiFieldController.get()) view->SetPassiveHintController(nullptr);
    _passiveHintController->Destroy();
    _passiveHintController.reset();
}

void UIGameManager::OnDestroyed() {
    ScreenSingleton::OnDestroyed();
    // Does nothing after a quit, where OnApplicationQuit has already closed the visit.
    Close();
}

void UIGameManager::Unsubscribe() {
    // These two events are static and outlive the scene; a handler left behind would be called on
    // a destroyed manager.
    FieldController::OnObtainObject().Remove(this);
    FieldController::OnMergeOrUnlockObject().Remove(this);
    // The root and the wallet may already be gone with the game state they belonged to.
    if (_subscribedRoot && GameDataController::HasInstance() && GameDataController::Instance() == _subscribedRoot)
        _subscribedRoot->OnQuestCompleted.Remove(this);
    _subscribedRoot = nullptr;
    // Only the addresses are compared before the store is touched. If a new field has its own
    // store by now, the old one is left alone, as it may no longer exist.
    if (_gameFieldController && GameDataController::GameFieldDataController() == _gameFieldController) {
        _gameFieldController->OnObjectReloadFinish.Remove(this);
        _gameFieldController->OnObjectActivate.Remove(this);
        _gameFieldController->OnObjectFeeded.Remove(this);
    }
    if (auto* view = _uiFieldController.get()) {
        // Removed whether or not the tutorial handlers were added, so this does not depend on the
        // tutorial's state at the end of the visit.
        view->OnAddObject.Remove(this);
        view->OnIdleState.Remove(this);
        view->OnSelectObject.Remove(this);
    }
    if (auto* panel = _uiObjectInfoPanel.get()) {
        panel->OnOpenChest.Remove(this);
        panel->OnGeneratorEmpty.Remove(this);
    }
    // The same comparison as for the store: a wallet that is no longer the current one is not
    // touched.
    if (_subscribedWallet && ApplicationController::PlayerDataController_() == _subscribedWallet) {
        _subscribedWallet->onChangeExp.Remove(this);
        _subscribedWallet->onNewLevel.Remove(this);
    }
    _subscribedWallet = nullptr;
    UILevelScreen::OnLevelIncreased().Remove(this);
}

void UIGameManager::Close() {
    if (_closed) return;
    // Set before the teardown, so a call that comes back here from one of the steps below returns
    // at once, and a pause or focus event no longer saves.
    _closed = true;
    // A field opened before this one is gone takes the slot.
    ScreenSingletonSlot<UIGameManager>::Clear(this);
    AppEventsController::LogAction(EAppEvent::GamePlayDisable);
    // The view lets go of the hint and the rules before they go.
    DestroyHint();
    // The view was connected in OnStarted, so a visit that ended before that has nothing to
    // detach.
    if (auto* view = _uiFieldController.get(); view && _started) view->Detach();
    Unsubscribe();
    // Reset comes after the handlers are removed, so events it may raise no longer reach this
    // manager. The controller itself is freed last, after the save.
    if (_fieldController) _fieldController->Reset();
    SaveGameData();
    _fieldController.reset();
}

}  // namespace game
