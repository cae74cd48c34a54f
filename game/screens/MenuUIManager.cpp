/*
 * Builds and runs the title screen and carries a player from it into a game mode. BuildScene fills
 * the fields and then activates the canvas; OnCreated hooks up the buttons and parks the start
 * panels below the screen, and OnStarted slides them in and runs the consent and first-game
 * checks. The entries into a game meet in StartGameRoutine, which loads the balance, creates the
 * game data and asks the application root to open the game screen, in that order. One flag, kept
 * with the runtime and shared by the default and event starts, lets a single start run at a time.
 */
#include "game/screens/MenuUIManager.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/config/GameConfig.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/CrossSceneController.h"
#include "game/core/GameStateController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefsManager.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/dev/DevUIActivator.h"
#include "game/field/GameDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/FadeScreenController.h"
#include "game/screens/MessageDialogUI.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIGDPRScreen.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Color kBackTop{0.98f, 0.86f, 0.62f, 1};
constexpr engine::Color kBackLow{0.96f, 0.70f, 0.47f, 1};
constexpr engine::Color kTitleColor{0.45f, 0.22f, 0.12f, 1};
constexpr engine::Color kSubtitleColor{0.55f, 0.33f, 0.20f, 1};
constexpr engine::Vector2 kPlaySize{560, 180};
// Measured from the panel's bottom edge. While the panel is parked at PanelHiddenY, the button
// sits at 520 - 1000 = -480, so even its top edge is below the screen; a much higher button would
// need a lower parking place.
constexpr float kPlayY = 520;
constexpr engine::Vector2 kEventSize{460, 140};
constexpr float kEventY = 300;
constexpr engine::Vector2 kSettingsSize{130, 130};
constexpr int kSortOrder = 0;

struct StartState {
    bool starting = false;
};
// The flag is looked up through the current runtime on each call, so there must be one;
// StartingGuard's destructor checks for that first.
StartState& Starting() { return engine::Runtime::Current().Singletons().Get<StartState>(); }

// Clears the guard however the start ends (done, failed, or stopped with the runtime).
struct StartingGuard {
    StartingGuard() { Starting().starting = true; }
    ~StartingGuard() {
        // A coroutine frame can be destroyed after the runtime has gone, and Starting() would then
        // have nothing to look the flag up in.
        if (engine::Runtime::HasCurrent()) Starting().starting = false;
    }
    // Not copyable: the destructor of a copy would clear the flag while the real start is still
    // running.
    StartingGuard(const StartingGuard&) = delete;
    StartingGuard& operator=(const StartingGuard&) = delete;
};

}  // namespace

bool MenuUIManager::IsStarting() { return Starting().starting; }

void MenuUIManager::OnCreated() {
    IScreen::OnCreated();
    // The listeners capture a Ref and test it on each call, so a callback that comes after this
    // screen is destroyed does nothing.
    engine::Ref<MenuUIManager> self(this);
    if (auto* b = _playButton.get()) b->onClick.AddListener(this, [self] {
            if (self) self->OnPlayClick();
        });
    if (auto* b = _eventButton.get()) b->onClick.AddListener(this, [self] {
            if (self) self->OnStartEvent();
        });
    if (auto* b = _settingsButton.get()) b->onClick.AddListener(this, [] {});
    // The panels wait here, off the screen, until OnStarted slides them up to y = 0. Setting the
    // position before Show keeps them from appearing in their final place first.
    for (auto& panel : _startPanels)
        if (auto* p = panel.get()) p->set_anchoredPosition({0, PanelHiddenY});
    Show(true, false);
    AppEventsController::onHappenedAction().Add(
        this, [self](EAppEvent action, const std::any& data) {
            if (self) self->OnGameEventHandler(action, data);
        });
}

void MenuUIManager::OnAfterShow() {
    IScreen::OnAfterShow();
    PrefsManager::SetBool(EPrefsKey::fl, true, false, true);
    AppEventsController::LogAction(EAppEvent::Menu_Enable);
    set_ScreenState(EScreenState::OPEN);
    // Back from the game with the fade still held: lift it.
    if (CrossSceneController::ManualFadeout())
        if (auto* fade = FadeScreenController::Instance()) fade->FadeOut(FadeOutTime, 0, nullptr);
}

void MenuUIManager::OnAfterHide() {
    IScreen::OnAfterHide();
    AppEventsController::LogAction(EAppEvent::Menu_Disable);
    set_ScreenState(EScreenState::CLOSE);
}

// Runs from Start, after OnCreated has parked the panels. The slide is played only when the game
// state says the player is in the menu.
void MenuUIManager::OnStarted() {
    CheckScreens();
    auto* state = GameStateController::Instance();
    if (state && state->InMenu.Value()) {
        SoundManager::CheckCurrentMusic(false);
        for (auto& panel : _startPanels) {
            engine::RectTransform* p = panel.get();
            if (!p) continue;
            // The tween outlives this loop, so its getter and setter hold a Ref and pass over a
            // panel destroyed in mid-slide. The raw pointer serves as the tween's target, which is
            // what OnDestroyed hands to Kill.
            engine::Ref<engine::RectTransform> ref(p);
            engine::Tweens::AnchorPosY([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                       [ref](engine::Vector2 v) {
                                           if (ref) ref->set_anchoredPosition(v);
                                       },
                                       0, PanelSlideTime)
                .SetTarget(p);
        }
    }
    // Static, and no code here sets it back, so Launched() still answers true once this menu
    // object is gone.
    _launched = true;
    AnalyticsController::TrackTechnicalStep(ETechnicalStep::menu_start, EAnalyticsFlags::AppMetrica);
    // The popup's answer is ignored: the first-game check follows whichever value it reports. It
    // must not run before the popup is done, since it may start the game straight away.
    if (UIGDPRScreen::NeedGdprAccept())
        UIGDPRScreen::Show([](bool) { CheckFirstGame(); });
    else
        CheckFirstGame();
    // Nobody waits for this load. StartGameRoutine asks for its configuration itself and waits on
    // that request, so a quick press of play does not depend on this one having finished.
    if (auto* config = GameConfig::Instance()) config->LoadConfig(EGameMode::Default);
}

bool MenuUIManager::CheckScreens() {
    if (CheckGdprScreen()) return true;
    return CheckRewardsScreens();
}

bool MenuUIManager::CheckGdprScreen() { return false; }

bool MenuUIManager::CheckRewardsScreens() { return false; }

// Of the application's events only a session start matters, and only while the current state is
// the menu; one that comes during a game is ignored.
void MenuUIManager::OnGameEventHandler(EAppEvent action, const std::any& /*data*/) {
    if (action != EAppEvent::SessionStart) return;
    if (GameStateController::Instance() && GameStateController::CurrentState() == EGameState::Menu) CheckRewardsScreens();
}

// Undoes what the screen set up: the slides are found by their panel, the event listener by the
// owner pointer given to Add. Both go before the base class does its own clean-up.
void MenuUIManager::OnDestroyed() {
    for (auto& panel : _startPanels)
        if (auto* p = panel.get()) engine::Tweens::Kill(p, true);
    AppEventsController::onHappenedAction().Remove(this);
    IScreen::OnDestroyed();
}

// Starts the game without a click when the tutorial calls for it; otherwise the menu simply stays
// and waits for the play button.
void MenuUIManager::CheckFirstGame() {
    if (TutorialController::ForceStartWithLocation()) StartGame(true);
}

void MenuUIManager::OnPlayClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Medium);
    AnalyticsController::TrackButtonClick(EScreenId::MainMenu, EButtonId::Play, EAnalyticsFlags::AppMetrica);
    StartGame(TutorialController::ForceStartWithLocation());
}

void MenuUIManager::OnStartEvent() { StartEventGame(EGameMode::VoraZadever, false); }

// The check looks at the flag shared with StartEventGame, so a running event start blocks a
// default one and the reverse. The flag is raised by the routine itself, not here. A refused call
// is dropped with a warning, not queued.
void MenuUIManager::StartGame(bool forceShowLocation) {
    if (IsStarting()) {
        engine::Log::Warning("MenuUIManager -> StartGame -> a start is already running");
        return;
    }
    RoutineExecutor::GlobalExecute(StartGameRoutine(EGameMode::Default, forceShowLocation, true));
}

void MenuUIManager::StartEventGame(EGameMode gameMode, bool forceShowLocation) {
    if (IsStarting()) {
        engine::Log::Warning("MenuUIManager -> StartEventGame -> a start is already running");
        return;
    }
    RoutineExecutor::GlobalExecute(StartGameRoutine(gameMode, forceShowLocation, false));
}

// Static and run by the global executor, so it uses no menu object and goes on if the menu is
// destroyed while the balance loads. Each failure logs its cause and leaves by co_return, with no
// game screen opened.
engine::Routine MenuUIManager::StartGameRoutine(EGameMode gameMode, bool forceShowLocation, bool logStart) {
    // Lives in the coroutine frame, so the flag stays up across the co_await below and drops at
    // whichever exit is taken, which lets the player try again after a failure.
    StartingGuard guard;
    if (logStart) engine::Log::Error("MenuUIManager -> start game {0}", GameConfig::BalanceName());
    auto* config = GameConfig::Instance();
    if (!config) {
        engine::Log::Error("MenuUIManager -> StartGame -> no game configuration");
        co_return;
    }
    engine::AsyncOperationPtr load = config->LoadConfig(gameMode);
    auto w = engine::Wait(load);
    co_await w;
    // The wait also ends for a load that failed, and LoadConfig may have given no operation at
    // all, so both are ruled out before the balance is used.
    if (!load || load->failed()) {
        engine::Log::Error("MenuUIManager -> StartGame -> the balance for '{0}' did not load: {1}",
                           engine::EnumToString(gameMode), load ? load->error() : std::string("no load"));
        co_return;
    }
    // Comes after the load because the game data is set up for the mode whose balance was just
    // fetched. The call returns no result here, so HasInstance is what tells whether there is a
    // state to play with.
    GameDataController::InitGameDataWithGameMode(gameMode);
    if (!GameDataController::HasInstance()) {
        engine::Log::Error("MenuUIManager -> StartGame -> no game state for '{0}'", engine::EnumToString(gameMode));
        co_return;
    }
    auto* app = ApplicationController::Instance();
    if (!app) {
        engine::Log::Error("MenuUIManager -> StartGame -> no application root to open the game");
        co_return;
    }
    // Preparation goes before opening, and both need the game data made above. The starting flag
    // drops right after, when the routine ends.
    app->InitializeBeforeGame();
    app->OpenGameScreen(forceShowLocation, true);
}

void MenuUIManager::BuildScene(engine::Scene& scene) {
    engine::GameObject* root = ScreenBuild::CanvasRoot("MenuCanvas", scene, kSortOrder);
    auto* back = ScreenBuild::Stretch("Background", root)->gameObject()->AddComponent<engine::Image>();
    back->color = kBackTop;
    auto* low = ScreenBuild::Box("BackgroundLow", root, {0.5f, 0}, {0, 0}, {0, 0});
    // Replaces the zero-sized box with one stretched over the full width and the lower 45 % of the
    // canvas: 0.45 * 1920 = 864 units high at the reference size.
    low->SetLayout({0, 0}, {1, 0.45f}, {0, 0}, {0, 0});
    auto* lowImage = low->gameObject()->AddComponent<engine::Image>();
    lowImage->color = kBackLow;
    // Purely decorative, so it is kept out of pointer hits.
    lowImage->raycastTarget = false;
    ScreenBuild::Picture("Sun", root, {0.5f, 0.5f}, {0, 250}, {520, 520}, "circle", engine::Color(1, 0.93f, 0.70f, 1));

    auto* title = ScreenBuild::Box("Title", root, {0.5f, 1}, {0, -420}, {1000, 200});
    ScreenBuild::Label(title->gameObject(), "Brindlemoor", 140, kTitleColor);
    auto* subtitle = ScreenBuild::Box("Subtitle", root, {0.5f, 1}, {0, -560}, {1000, 90});
    ScreenBuild::Label(subtitle->gameObject(), "merge, cook and rebuild", 52, kSubtitleColor, false);

    // The start panel fills the screen; its buttons sit near the bottom.
    auto* panel = ScreenBuild::Stretch("StartPanel", root);
    auto* play = ScreenBuild::MakeButton("PlayButton", panel->gameObject(), {0.5f, 0}, {0, kPlayY}, kPlaySize,
                                         "button_green",
                                         LocalizationManager::GetLocalization(ELocalizationItem::StartButtonTitle), 80);
    auto* event = ScreenBuild::MakeButton("EventButton", panel->gameObject(), {0.5f, 0}, {0, kEventY}, kEventSize,
                                          "button_purple", LocalizationManager::GetLocalization("MenuEventButton"), 56);
    // Placed on the root and not on the start panel, so it stays put while the panel slides in.
    auto* settings = ScreenBuild::MakeButton("SettingsButton", root, {1, 1}, {-110, -110}, kSettingsSize, "settings", "");

    auto* menu = root->AddComponent<MenuUIManager>();
    menu->_mainSceneObject = panel->gameObject();
    menu->_startPanels = {panel};
    menu->_playButton = play;
    menu->_eventButton = event;
    menu->_settingsButton = settings;
#if BRINDLEMOOR_DEV_TOOLS
    DevUIActivator::PlaceCorners(root);
#endif
    // Activated only once the fields are filled. OnCreated skips null buttons and panels without a
    // word, so waking the screen earlier would leave buttons that do not respond.
    root->SetActive(true);

    MessageDialogUI::PlaceInScene(scene);
}

}  // namespace game
