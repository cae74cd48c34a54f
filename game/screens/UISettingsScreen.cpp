/*
 * Runs the settings popup: it builds the template, binds the buttons, keeps the switches in step
 * with the stored settings and pays the two social rewards. BuildTemplate creates the objects and
 * fills the refs, OnStarted binds the clicks, and OnBeforeShow refreshes the state on each show
 * and subscribes to the login events, which OnAfterHide or OnDestroyed drops again. Switch taps
 * come back through callbacks given in InitializeSwitches and go on to the sound and vibration
 * managers. Rewards are guarded by stored marks, so they outlast this instance. Callbacks that may
 * outlive the popup hold a Ref and check it before use.
 */
#include "game/screens/UISettingsScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/ScenesController.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/core/MailSender.h"
#include "game/online/AnalyticsController.h"
#include "game/online/FacebookController.h"
#include "game/screens/ActivityIndicatorController.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIGDPRScreen.h"
#include "game/screens/UILanguageButton.h"
#include "game/screens/UILanguageSettings.h"
#include "game/screens/UISettingsToggler.h"
#include "platform/device/LinkOpener.h"

namespace game {

namespace {

using Flags = EAnalyticsFlags;

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{940, 1660};
// Y values are negative because they run down from the panel's top edge. The three switch rows
// land at -250, -400 and -550.
constexpr float kRowTop = -250;
constexpr float kRowStep = 150;
constexpr engine::Vector2 kRowLabelSize{480, 100};
constexpr float kRowLabelX = 90;
// Negative because the switches are anchored to the right edge of their parent, while the labels
// are placed from the left edge.
constexpr float kTogglerX = -170;
constexpr int kTitleTextSize = 60;
constexpr int kRowTextSize = 50;
// Takes the place of a fourth row: -250 - 3 * 150 = -700. The flags then sit at -850 and the first
// button row at -1070, so moving kRowTop shifts everything below it as well.
constexpr float kLanguageLabelY = kRowTop - 3 * kRowStep;
constexpr float kFlagsY = kLanguageLabelY - 150;
constexpr float kFlagStep = 260;
constexpr engine::Vector2 kButtonSize{400, 130};
constexpr float kButtonsTop = kFlagsY - 220;
constexpr float kButtonStepY = 160;
// Half the distance between the two button columns. With 400-wide buttons the columns cover -415
// to -15 and 15 to 415, which leaves a gap of 30.
constexpr float kButtonX = 215;
constexpr int kButtonTextSize = 42;
constexpr engine::Color kTitleColor{1, 1, 1, 1};
constexpr engine::Color kRowColor{0.36f, 0.27f, 0.18f, 1};

// In-memory copy of the stored vibration switch. While init is false, value is only a placeholder
// and must not be trusted; Vibration() loads the real one first.
struct VibrationCache {
    bool value = true;
    bool init = false;
};
// The cache lives among the current runtime's singletons and not in a static variable, so its
// lifetime follows that runtime.
VibrationCache& Cache() { return engine::Runtime::Current().Singletons().Get<VibrationCache>(); }

SoundManager* Sound() { return SoundManager::Instance(); }

void Click(ESound sound) {
    if (auto* s = Sound()) s->PlaySound(sound);
}

// Places a left-aligned caption whose y is measured from the parent's top. The box is positioned
// by its centre, so x is 90 + 480 * 0.5 = 330 to put the left edge at 90. The text starts empty
// because LocalizedLabel supplies it from the term.
engine::Text* RowLabel(engine::GameObject* parent, const std::string& name, float y, const std::string& term) {
    auto* box = ScreenBuild::Box(name, parent, {0, 1}, {kRowLabelX + kRowLabelSize.x * 0.5f, y}, kRowLabelSize);
    auto* text = ScreenBuild::Label(box->gameObject(), "", kRowTextSize, kRowColor);
    text->alignment = engine::TextAnchor::MiddleLeft;
    LocalizedLabel::Attach(text, term);
    return text;
}

// Makes the button with an empty caption and then attaches the term to the Text found among its
// children, so the wording comes from localization and not from the caller.
engine::Button* TermButton(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                           const std::string& sprite, const std::string& term) {
    auto* button = ScreenBuild::MakeButton(name, parent, {0.5f, 1}, pos, kButtonSize, sprite, "", kButtonTextSize);
    LocalizedLabel::Attach(button->gameObject()->GetComponentInChildren<engine::Text>(true), term);
    return button;
}

}  // namespace

// Prefs are read once per runtime. A later write straight to the pref would go unnoticed here, so
// changes have to go through SetVibration.
bool UISettingsScreen::Vibration() {
    auto& cache = Cache();
    if (!cache.init) {
        cache.value = PrefsManager::GetBool(EPrefsKey::settings_vibration, true, false);
        cache.init = true;
    }
    return cache.value;
}

// Updates the manager, the stored pref and the cache together, so the three cannot disagree.
void UISettingsScreen::SetVibration(bool value) {
    VibrationManager::SetIsEnable(value);
    PrefsManager::SetBool(EPrefsKey::settings_vibration, value, false, true);
    auto& cache = Cache();
    cache.value = value;
    // Marks the cache as loaded even if nobody has read it yet, so the next Vibration() call
    // returns this value without going back to the prefs.
    cache.init = true;
}

// Skips a button the template left unset. The listener captures a Ref, not a bare pointer, so a
// click arriving after the screen is gone does nothing.
void UISettingsScreen::BindClick(const engine::Ref<engine::Button>& button, void (UISettingsScreen::*method)()) {
    if (auto* b = button.get()) {
        engine::Ref<UISettingsScreen> self(this);
        b->onClick.AddListener(this, [self, method] {
            if (auto* s = self.get()) (s->*method)();
        }, reinterpret_cast<std::uintptr_t>(b));
    }
}

void UISettingsScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    // A resources wrapper gets neither click listeners nor switch callbacks; InitializeSwitches
    // and SubscribeEvents make the same check for themselves.
    if (IsResourcesWrapper()) return;
    BindClick(rateButton, &UISettingsScreen::RateOnClick);
    BindClick(_loadMenuButton, &UISettingsScreen::OnLoadMenuClick);
    if (auto* b = _privacyPolicyButton.get())
        b->onClick.AddListener(this, [] { UIGDPRScreen::ShowFromSettings(); }, reinterpret_cast<std::uintptr_t>(b));
    BindClick(shareButton, &UISettingsScreen::ShareOnClick);
    BindClick(contactButton, &UISettingsScreen::OnContactUsClick);
    BindClick(fbLikeButton, &UISettingsScreen::OnFBLikeClick);
    BindClick(fbButton, &UISettingsScreen::FBButtonClick);
    InitializeSwitches();
}

// Called from both OnStarted and OnBeforeShow, whichever comes first. The flag turns the second
// call into a no-op, so each switch is initialized once.
void UISettingsScreen::InitializeSwitches() {
    if (_switchesReady || IsResourcesWrapper()) return;
    _switchesReady = true;
    engine::Ref<UISettingsScreen> self(this);
    // Each switch gets a getter for its current state and a callback for changes. Without a sound
    // manager the sound and music getters report on.
    if (auto* t = _soundToggler.get())
        t->Initialize([] { return Sound() ? Sound()->SoundOn() : true; },
                      [self](bool v) {
                          if (auto* s = self.get()) s->ToggleSoundOnClick(v);
                      });
    if (auto* t = _musicToggler.get())
        t->Initialize([] { return Sound() ? Sound()->MusicOn() : true; },
                      [self](bool v) {
                          if (auto* s = self.get()) s->ToggleMusicOnClick(v);
                      });
    if (auto* t = _vibrationsToggler.get())
        t->Initialize([] { return Vibration(); },
                      [self](bool v) {
                          if (auto* s = self.get()) s->ToggleVibrationOnClick(v);
                      });
    if (auto* l = _languageSettings.get()) l->Initialize([] { return LocalizationManager::CurrentLanguage(); }, {});
}

void UISettingsScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    // The first show comes before the first frame: the switches need their owner's getters now.
    InitializeSwitches();
    // The language may have changed since the last show, so the item is asked to check it again
    // each time.
    if (auto* l = _languageSettings.get()) l->CheckCurrentLanguage();
    CheckFbRewards();
    const bool soundOn = Sound() ? Sound()->SoundOn() : true;
    const bool musicOn = Sound() ? Sound()->MusicOn() : true;
    // Values are set without animation, so the popup appears with its knobs already in place
    // instead of sliding while it opens.
    if (auto* t = _soundToggler.get()) t->SetValue(soundOn, false);
    if (auto* t = _musicToggler.get()) t->SetValue(musicOn, false);
    CheckVibrationToggler();
    if (auto* like = fbLikeObject.get()) {
        const bool shown = !PrefsManager::GetBool(EPrefsKey::fb_like, false, false);
        if (like->activeSelf() != shown) like->SetActive(shown);
    }
    // Repeated on each show because OnAfterHide unsubscribes; the flag inside keeps a second call
    // from adding the handlers twice.
    SubscribeEvents();
    ReportShow(EScreenId::Settings, "", true, true);
}

void UISettingsScreen::SubscribeEvents() {
    if (_subscribed || IsResourcesWrapper()) return;
    _subscribed = true;
    FacebookController::onLogin().Add(this, &UISettingsScreen::OnFacebookLogin);
    FacebookController::onLogout().Add(this, &UISettingsScreen::OnFacebookLogout);
}

// Clearing the flag lets the next show subscribe again, and makes a further call, such as
// OnDestroyed after OnAfterHide, return at once.
void UISettingsScreen::UnsubscribeEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    FacebookController::onLogin().Remove(this, &UISettingsScreen::OnFacebookLogin);
    FacebookController::onLogout().Remove(this, &UISettingsScreen::OnFacebookLogout);
}

// Raises the busy overlay first and then logs out or in, depending on the current state. Both
// outcomes have to reach a handler that stops the indicator, or the overlay would stay up.
void UISettingsScreen::FBButtonClick() {
    AnalyticsController::TrackButtonClick(EScreenId::Settings, EButtonId::FbLogin, Flags::AppMetrica);
    if (auto* busy = ActivityIndicatorController::Instance()) busy->LaunchIndicator();
    if (FacebookController::IsLogin()) {
        // No callback is passed here, so the overlay and the texts rely on the onLogout event
        // reaching OnFacebookLogout. The subscription made in OnBeforeShow must therefore still be
        // live.
        FacebookController::LogOut();
        return;
    }
    engine::Ref<UISettingsScreen> self(this);
    // Whatever the outcome, the overlay goes and the texts follow the state.
    FacebookController::LogIn([self](bool) {
        if (auto* s = self.get()) s->OnFacebookLogin();
    });
}

// Reached from the onLogin event and from the LogIn callback, so it may run more than once for one
// login and must stand repetition. A failed attempt also ends here: the overlay goes, the texts
// are refreshed, and the check below returns before any payment.
void UISettingsScreen::OnFacebookLogin() {
    if (auto* busy = ActivityIndicatorController::Instance()) busy->StopIndicator(false);
    SetFBTextState();
    if (!FacebookController::IsLogin() || PrefsManager::GetBool(EPrefsKey::fb_login_once, false, false)) return;
    {
        // The coins and the mark commit together: the first login pays once, after any kill.
        PrefsTransactionScope grant;
        // This mark is what stops a repeated call from paying the 15 coins again, and it also
        // hides the reward badge in SetFBTextState.
        PrefsManager::SetBool(EPrefsKey::fb_login_once, true, false, true);
        if (auto* player = ApplicationController::PlayerDataController_())
            player->ChangeCoinsCount(CoinsForFbLogin, true, true, ERewardsReason::APP_FB_LOGIN, "");
    }
    // Placed after the scope has closed, so the event is sent only once the grant block is done.
    AnalyticsController::TrackFbFirstLoginSuccess(CoinsForFbLogin, Flags::AppMetrica);
}

void UISettingsScreen::OnFacebookLogout() {
    if (auto* busy = ActivityIndicatorController::Instance()) busy->StopIndicator(false);
    SetFBTextState();
}

// Derives the social widgets from the login state and the stored marks. Logged out and never paid,
// the login text and the reward badge show while the logout text and the like button are hidden.
// Logged in, the texts swap, the badge goes, and the like button shows unless fb_like is stored.
void UISettingsScreen::SetFBTextState() {
    const bool in = FacebookController::IsLogin();
    // Tolerates an unset ref and touches the object only when its state really changes, which
    // avoids needless activation calls.
    auto show = [](const engine::Ref<engine::GameObject>& ref, bool shown) {
        if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
    };
    show(fbLoginText, !in);
    show(fbLogoutText, in);
    if (auto* like = fbLikeObject.get()) {
        const bool shown = in && !PrefsManager::GetBool(EPrefsKey::fb_like, false, false);
        if (like->activeSelf() != shown) like->SetActive(shown);
    }
    show(fbLoginRewardGroup, !in && !PrefsManager::GetBool(EPrefsKey::fb_login_once, false, false));
    // Works on the button's parent, which BuildTemplate creates as FbButtonHolder, so the button,
    // its texts and the badge disappear together.
    if (in)
        if (auto* b = fbButton.get(); b && b->transform()->parent())
            if (auto* holder = b->transform()->parent()->gameObject(); holder && holder->activeSelf()) holder->SetActive(false);
}

// A device without vibration gets no switch at all. Otherwise the item is switched on and snapped
// to the stored value.
void UISettingsScreen::CheckVibrationToggler() {
    auto* t = _vibrationsToggler.get();
    if (!t) return;
    if (!VibrationManager::IsAvailable()) {
        t->SetActive(false);
        return;
    }
    t->SetActive(true);
    t->SetValue(Vibration(), false);
}

void UISettingsScreen::ToggleSoundOnClick(bool value) {
    VibrationManager::Play(EVibrationMode::Light, false);
    if (auto* s = Sound()) s->SetSoundOn(value);
    if (!value) Click(ESound::check_box_click);
}

void UISettingsScreen::ToggleMusicOnClick(bool value) {
    Click(ESound::check_box_click);
    VibrationManager::Play(EVibrationMode::Light, false);
    if (auto* s = Sound()) s->SetMusicOn(value);
}

void UISettingsScreen::ToggleVibrationOnClick(bool value) {
    Click(ESound::check_box_click);
    // Requested before SetVibration, so this tick is still played under the setting that was in
    // force before the tap.
    VibrationManager::Play(EVibrationMode::Light, false);
    SetVibration(value);
    AnalyticsController::TrackButtonClick(EScreenId::Settings, EButtonId::Vibration, Flags::AppMetrica);
}

void UISettingsScreen::OnLoadMenuClick() {
    Click(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light, false);
    AnalyticsController::TrackButtonClick(EScreenId::Settings, EButtonId::Menu, Flags::AppMetrica);
    ScenesController::LoadMenu(true, true);
}

void UISettingsScreen::RateOnClick() {
    Click(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light, false);
    AnalyticsController::TrackButtonClick(EScreenId::Settings, EButtonId::RateUs, Flags::AppMetrica);
    ApplicationController::RateUs(EScreenId::Settings);
}

void UISettingsScreen::ShareOnClick() {
    Click(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light, false);
    AnalyticsController::TrackButtonClick(EScreenId::Settings, EButtonId::Share, Flags::AppMetrica);
    engine::Log::Info("share game link");
    AnalyticsController::TrackShareGameLink(Flags::AppMetrica);
    // The desktop has no share sheet: what it would be handed is logged.
    engine::Log::Info("UISettingsScreen -> ShareOnClick -> share sheet '{0}': '{1}'",
                      LocalizationManager::GetLocalization("SharingFromSettingsTextTitle"),
                      LocalizationManager::GetLocalization("SharingFromSettingsTextMessage"));
}

void UISettingsScreen::OnContactUsClick() {
    Click(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light, false);
    AnalyticsController::TrackButtonClick(EScreenId::Settings, EButtonId::ContactUs, Flags::AppMetrica);
    SendEmail(false);
}

// The parameter is unused. An empty support address from the remote config ends the call before
// the mail is opened and before the event is tracked.
void UISettingsScreen::SendEmail(bool) {
    const std::string address = RemoteConfigValues::mail_support();
    if (address.empty()) return;
    MailSender::Send(address, "Pennyloft feedback", "Hello! \r\n My question is: ");
    AnalyticsController::TrackSendEmail(Flags::AppMetrica);
}

// Opens the page through its app link and leaves the decision to FinishFbLike 0.2 seconds later.
// The fb_like mark is not stored until then, so _fblikeClicked is what blocks a second tap during
// the wait.
void UISettingsScreen::OnFBLikeClick() {
    if (_fblikeClicked) return;
    // Paid once for good: a new popup instance, or a new run, never pays again.
    if (PrefsManager::GetBool(EPrefsKey::fb_like, false, false)) {
        engine::Log::Info("UISettingsScreen -> OnFBLikeClick -> the page visit was rewarded already");
        return;
    }
    AnalyticsController::TrackButtonClick(EScreenId::Settings, EButtonId::FbLike, Flags::AppMetrica);
    // Cleared just before the link opens, so a pause from earlier in the session is not mistaken
    // for the app link having worked.
    _leftApp = false;
    _fblikeClicked = true;
    platform::LinkOpener::Open(SocialPageAppLink);
    engine::Ref<UISettingsScreen> self(this);
    RoutineExecutor::Perform([self] {
        // The popup may be destroyed during the delay, hence the check before the call.
        if (auto* s = self.get()) s->FinishFbLike();
    }, 0.2f, gameObject());
}

// If the application was paused within the delay, the app link took the player out and nothing
// more is opened; otherwise the web page is the fallback. The 20 coins are granted on either path.
void UISettingsScreen::FinishFbLike() {
    if (_leftApp)
        _leftApp = false;
    else
        platform::LinkOpener::Open(SocialPageWebLink);
    {
        // The same pairing as for the login reward: coins and mark share one transaction, so
        // neither is stored without the other.
        PrefsTransactionScope grant;
        if (auto* player = ApplicationController::PlayerDataController_())
            player->ChangeCoinsCount(CoinsForFbLikePage, true, true, ERewardsReason::APP_FB_LIKE, "");
        PrefsManager::SetBool(EPrefsKey::fb_like, true, false, true);
    }
    if (auto* like = fbLikeObject.get()) like->SetActive(false);
    AnalyticsController::TrackFbLikeForCoins(CoinsForFbLikePage, Flags::AppMetrica);
}

void UISettingsScreen::OnCloseClick() {
    // Ignores taps while the popup is still opening or already closing, so one close is tracked
    // and handled once.
    if (ScreenState() != EScreenState::OPEN) return;
    AnalyticsController::TrackButtonClick(EScreenId::Settings, EButtonId::Close, Flags::AppMetrica);
    IResourcesPopupScreen::OnCloseClick();
}

void UISettingsScreen::OnBeforeHide() {
    IResourcesPopupScreen::OnBeforeHide();
    Click(ESound::popup_disappear);
}

void UISettingsScreen::OnAfterHide() {
    if (_showEvent) ReportHide(EScreenId::Settings);
    IResourcesPopupScreen::OnAfterHide();
    UnsubscribeEvents();
}

void UISettingsScreen::OnDestroyed() {
    IResourcesPopupScreen::OnDestroyed();
    // Covers a popup destroyed without going through OnAfterHide, whose handlers would otherwise
    // stay registered for a dead object.
    UnsubscribeEvents();
}

// Read by FinishFbLike to tell whether the app link led out of the game.
void UISettingsScreen::OnApplicationPause(bool) { _leftApp = true; }

void UISettingsScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    if (auto* l = _languageSettings.get()) entry["language"] = engine::EnumToString(l->Value);
}

// Builds the widgets top to bottom, then adds the screen component and hands it the refs. A widget
// that is created but not assigned at the end stays invisible to the rest of the class, because
// its methods skip empty refs.
engine::GameObject* UISettingsScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Build("UISettingsScreen", parent, kPanelSize);
    engine::GameObject* root = frame.root;
    engine::GameObject* p = frame.panel->gameObject();
    LocalizedLabel::Attach(frame.title, "SettingsScreenTitle");

    RowLabel(p, "SoundTitle", kRowTop, "SoundButtonTitle");
    auto* sound = UISettingsToggler::Build(p, "SoundToggler", {1, 1}, {kTogglerX, kRowTop});
    RowLabel(p, "MusicTitle", kRowTop - kRowStep, "MusicButtonTitle");
    auto* music = UISettingsToggler::Build(p, "MusicToggler", {1, 1}, {kTogglerX, kRowTop - kRowStep});
    auto* vibrationRow = ScreenBuild::Box("VibrationRow", p, {0.5f, 1}, {0, kRowTop - 2 * kRowStep}, {kPanelSize.x, 120});
    // Stretches the row across the full panel width at a height of 120. The label at -60 from the
    // top and the switch anchored at half height therefore share the same middle line.
    vibrationRow->SetLayout({0, 1}, {1, 1}, {0, kRowTop - 2 * kRowStep}, {0, 120});
    RowLabel(vibrationRow->gameObject(), "VibrationTitle", -60, "VibrationButtonTitle");
    auto* vibration = UISettingsToggler::Build(vibrationRow->gameObject(), "VibrationsToggler", {1, 0.5f}, {kTogglerX, 0});
    // Replaces the switch's own object, set by its Build, with the whole row, so the item's scene
    // object takes in the label too.
    vibration->_sceneObject = vibrationRow->gameObject();

    RowLabel(p, "LanguageTitle", kLanguageLabelY, "LanguageButtonTitle");
    auto* languages = p->AddComponent<UILanguageSettings>();
    languages->_sceneObject = p;
    // Centres three flags on the panel at x = -260, 0 and 260. A fourth language would need
    // another start value to stay centred.
    float x = -kFlagStep;
    for (ELanguage language : {ELanguage::English, ELanguage::Spanish, ELanguage::Russian}) {
        languages->_buttons.emplace_back(UILanguageButton::Build(p, language, {0.5f, 1}, {x, kFlagsY}));
        x += kFlagStep;
    }

    auto* rate = TermButton("RateButton", p, {-kButtonX, kButtonsTop}, "button_blue", "RateUsButtonTitle");
    auto* share = TermButton("ShareButton", p, {kButtonX, kButtonsTop}, "button_blue", "ShareButtonTitle");
    auto* contact = TermButton("ContactButton", p, {-kButtonX, kButtonsTop - kButtonStepY}, "button_blue",
                               "ContactUsButtonTitle");
    auto* privacy = TermButton("PrivacyPolicyButton", p, {kButtonX, kButtonsTop - kButtonStepY}, "button_blue",
                               "PrivacyButtonTitle");
    auto* menu = TermButton("LoadMenuButton", p, {-kButtonX, kButtonsTop - 2 * kButtonStepY}, "button_orange",
                            "MenuButtonTitle");
    auto* like = TermButton("FbLikeButton", p, {kButtonX, kButtonsTop - 2 * kButtonStepY}, "button_purple",
                            "FbLikeButtonTitle");
    // The social login: its own holder, hidden once logged in.
    auto* fbHolder = ScreenBuild::Box("FbButtonHolder", p, {0.5f, 1}, {0, kButtonsTop - 3 * kButtonStepY},
                                      {kButtonSize.x * 2 + 30, kButtonSize.y});
    auto* fb = ScreenBuild::MakeButton("FbButton", fbHolder->gameObject(), {0.5f, 0.5f}, {0, 0},
                                       {kButtonSize.x * 2 + 30, kButtonSize.y}, "button_purple", "", kButtonTextSize);
    // Looked up before LogoutText is added below, so the search cannot return the logout caption
    // instead.
    auto* fbLabel = fb->gameObject()->GetComponentInChildren<engine::Text>(true);
    LocalizedLabel::Attach(fbLabel, "FbLoginButtonTitle");
    auto* fbLogout = ScreenBuild::Stretch("LogoutText", fb->gameObject())->gameObject();
    LocalizedLabel::Attach(ScreenBuild::Label(fbLogout, "", kButtonTextSize, engine::Color::white()), "FbLogoutButtonTitle");
    // Starts hidden so the two captions do not overlap; SetFBTextState swaps them later.
    fbLogout->SetActive(false);
    auto* fbReward = ScreenBuild::Picture("RewardGroup", fb->gameObject(), {1, 1}, {-50, -10}, {120, 60}, "badge_red");
    // The caption is made from the constant that is paid out, here "+15", so the badge and the
    // reward cannot drift apart.
    auto* fbRewardText = ScreenBuild::Label(fbReward->gameObject(), "+" + std::to_string(CoinsForFbLogin), 34,
                                            engine::Color::white());

    auto* screen = root->AddComponent<UISettingsScreen>();
    frame.Bind(*screen);
    screen->_soundToggler = sound;
    screen->_musicToggler = music;
    screen->_vibrationsToggler = vibration;
    screen->rateButton = rate;
    screen->shareButton = share;
    screen->contactButton = contact;
    screen->_privacyPolicyButton = privacy;
    screen->_loadMenuButton = menu;
    screen->_languageSettings = languages;
    screen->fbLikeObject = like->gameObject();
    screen->fbLikeButton = like;
    screen->fbButton = fb;
    screen->fbLoginText = fbLabel->gameObject();
    screen->fbLogoutText = fbLogout;
    screen->fbLoginRewardGroup = fbReward->gameObject();
    screen->fbLoginRewardText = fbRewardText;
    // Has to come after the refs are filled, because components such as UISettingsToggler read
    // theirs in Awake.
    root->SetActive(true);
    return root;
}

}  // namespace game
