/*
 * Drives the settings popup, the consent screen and the level-up popup on top of a live
 * application controller and a small made-up configuration. The shared fixture sets up
 * localization, the configuration provider, the controller and a canvas in that order, and Open
 * brings a popup up and waits until it has opened. Tests then mostly call the click handlers
 * directly and compare the wallet, the stored preferences and the widgets. Preferences are the
 * state that has to outlive a popup, so several tests reopen or rebuild one to see what was kept.
 * Two plain tests check a settings parser and a bar calculation without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/field/GameDataController.h"
#include "game/field/GameDataSaveModel.h"
#include "game/field/RewardQueueDataController.h"
#include "game/config/RemoteConfigController.h"
#include "game/rewards/ETutorialStep.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/UIGDPRScreen.h"
#include "game/shop/ApplovinAdsManager.h"
#include "game/screens/UILanguageButton.h"
#include "game/screens/UILanguageSettings.h"
#include "game/screens/UILevelRewardObjectCell.h"
#include "game/online/FacebookController.h"
#include "game/online/OnlineSettings.h"
#include "game/screens/UILevelScreen.h"
#include "game/screens/UISettingsScreen.h"
#include "game/screens/UISettingsToggler.h"
#include "platform/ads/MediationSdk.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/VibratorService.h"
#include "platform/social/SocialSdk.h"
#include "tests/game/online/OnlineTestBackend.h"
#include "tests/game/field/FieldFixture.h"
#include "ReferenceScreens.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

using game::EGameMode;
using game::EPrefsKey;
using game::EScreenState;
using game::PrefsManager;

namespace {

// Stands in for the device's vibrator. It reports a device with full support, so no capability
// check gives a reason to hold a vibration back, and a request only raises a counter.
class SilentVibrator : public platform::IVibratorService {
public:
    int SdkInt() override { return 30; }
    bool HasVibrator() override { return true; }
    bool HasAmplitudeControl() override { return true; }
    int DefaultAmplitude() override { return 255; }
    void Vibrate(int64_t) override { ++calls; }
    void Vibrate(const std::vector<int64_t>&, int) override { ++calls; }
    void VibrateEffect(const std::string&, const std::vector<int64_t>&, const std::vector<int>&, int) override {
        ++calls;
    }
    void Cancel() override {}
    int calls = 0;
};

// Base of the popup tests: a started application with four levels, a canvas to put popups under,
// and helpers to open a popup and reach its loaded instance.
class ScreensTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        game::LocalizationManager::Initialize();
        // Levels: 1 from 0, 2 from 10 (reward coins03 and chest01), 3 from 30 (wood01 and an unknown id),
        // 4 from 60.
        std::vector<game::LevelItemModel> levels(4);
        // The second value is the span added to the levels before it, not a total. Spans of 0, 10,
        // 20 and 30 add up to the starting points 0, 10, 30 and 60.
        for (int i = 0; i < 4; ++i) levels[static_cast<size_t>(i)] = {i + 1, i * 10, {}, {}, {}, {}};
        levels[1].Rewards = {"coins03", "chest01"};
        levels[2].Rewards = {"wood01", "nosuch"};
        auto rows = field_test::Rows();
        // A fixed count makes the payout of the first claim known: the wallet must grow by exactly
        // 25.
        for (auto& row : rows)
            if (row.Id == "coins03") row.Count = 25;
        bundle = field_test::MakeBundleOf(rows, std::make_shared<game::LevelsConfig>(levels, "test"));
        // Installed before the controller is initialized, so that game data asked for from then on
        // comes from the test bundle. The lambda reads `bundle` through the fixture at the time of
        // the call, whatever the game mode.
        game::GameDataController::SetConfigProvider(
            [this](EGameMode) -> std::shared_ptr<const game::GameConfigModel> { return bundle; });
        app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
        app->InitAfterFRC();
        canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
    }
    game::PlayerDataController& Wallet() { return *game::ApplicationController::PlayerDataController_(); }
    template <class T>
    static T* Loaded() {
        // The slot may hold a wrapper instead of the popup itself. That case gives null, so a
        // caller never reaches for widgets the wrapper does not have.
        T* p = game::ScreenSingletonSlot<T>::Registered();
        return p && !p->IsResourcesWrapper() ? p : nullptr;
    }
    template <class T>
    T* Open() {
        // The parent is set before Instance() is called, so that the popup is loaded under the
        // test canvas.
        T::PlaceUnder(canvas);
        T::Instance()->Show(true, false);
        rt->RunFor(0.6);
        // Fetched again after showing, because what Instance() returned before may have been the
        // wrapper and not the loaded popup.
        T* popup = Loaded<T>();
        // ASSERT macros cannot be used in a function that returns a value, so a failure is only
        // recorded here. Callers have to check the result for null before using it.
        EXPECT_NE(popup, nullptr);
        if (popup) EXPECT_EQ(popup->ScreenState(), EScreenState::OPEN);
        return popup;
    }

    std::shared_ptr<game::GameConfigModel> bundle;
    game::ApplicationController* app = nullptr;
    engine::GameObject* canvas = nullptr;
};

// --- settings

class SettingsScreenTest : public ScreensTest {
protected:
    // The counting vibrator is put in place before a popup can switch vibration, and the extra
    // frame lets the new sound manager start before a test asks for its instance.
    void SetUp() override {
        ScreensTest::SetUp();
        vibrator = std::make_shared<SilentVibrator>();
        game::VibrationManager::UseVibratorService(vibrator);
        engine::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
        rt->Frames(1);
    }
    std::shared_ptr<SilentVibrator> vibrator;
};

TEST_F(SettingsScreenTest, SwitchesApplyAtOnceAndAreKept) {
    auto* popup = Open<game::UISettingsScreen>();
    ASSERT_NE(popup, nullptr);
    auto* sound = game::SoundManager::Instance();
    ASSERT_TRUE(sound->SoundOn() && sound->MusicOn() && game::VibrationManager::IsEnable());

    popup->_musicToggler->OnButtonClick();
    popup->_vibrationsToggler->OnButtonClick();
    popup->_soundToggler->OnButtonClick();
    EXPECT_FALSE(sound->MusicOn());
    EXPECT_FALSE(sound->SoundOn());
    EXPECT_FALSE(game::VibrationManager::IsEnable());
    // The default passed is true, so false can only come from a value the switch has really
    // stored.
    EXPECT_FALSE(PrefsManager::GetBool(EPrefsKey::settings_music, true, false));
    EXPECT_FALSE(PrefsManager::GetBool(EPrefsKey::settings_sound, true, false));
    EXPECT_FALSE(PrefsManager::GetBool(EPrefsKey::settings_vibration, true, false));
    EXPECT_FALSE(game::UISettingsScreen::Vibration());

    // A new opening shows what is stored, and stores it again unchanged.
    popup->OnCloseClick();
    rt->RunFor(0.6);
    ASSERT_EQ(popup->ScreenState(), EScreenState::CLOSE);
    popup->Show(true, false);
    rt->RunFor(0.6);
    EXPECT_FALSE(popup->_musicToggler->Value);
    EXPECT_FALSE(popup->_vibrationsToggler->Value);
    EXPECT_FALSE(sound->MusicOn());
    EXPECT_FALSE(PrefsManager::GetBool(EPrefsKey::settings_vibration, true, false));
}

TEST_F(SettingsScreenTest, MatchesItsReferencePicturesInEnglishAndRussian) {
    // Text measuring and sprite sizes are installed before the popup opens, because its layout
    // depends on both and the pictures are compared with stored ones.
    engine::InstallTextMeasurer(rt->runtime());
    engine::InstallSpriteSizes(rt->runtime());
    testing_support::UiDriver ui(*rt);
    game::LocalizationManager::SetLanguage(game::ELanguage::English, true);
    auto* popup = Open<game::UISettingsScreen>();
    ASSERT_NE(popup, nullptr);
    popup->_musicToggler->OnButtonClick();
    // The wait lets the switched toggler come to rest, so that the picture does not catch it
    // halfway.
    rt->RunFor(0.5);
    ui.Frames(1);
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*engine::RenderToImage(ui.DrawList()), "settings_en"));
    // The language is changed through the popup's own button while it stays open, so the second
    // picture also covers the retexting of labels that are already shown.
    for (auto& b : popup->_languageSettings->_buttons)
        if (b->Language() == game::ELanguage::Russian) b->_button->onClick();
    rt->RunFor(0.1);
    ui.Frames(1);
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*engine::RenderToImage(ui.DrawList()), "settings_ru"));
}

TEST_F(SettingsScreenTest, ACloseTapBeforeThePopupIsOpenIsIgnored) {
    game::UISettingsScreen::PlaceUnder(canvas);
    game::UISettingsScreen::Instance()->Show(true, false);
    auto* popup = Loaded<game::UISettingsScreen>();
    ASSERT_NE(popup, nullptr);
    rt->Frames(2);
    // Two frames after Show the popup is still opening. The tap must be dropped and not
    // remembered: 0.6 seconds later the popup is open, not closing.
    popup->OnCloseClick();
    rt->RunFor(0.6);
    EXPECT_EQ(popup->ScreenState(), EScreenState::OPEN);
}

TEST_F(SettingsScreenTest, ALanguageButtonRetextsTheOpenPopupAndIsKept) {
    game::LocalizationManager::SetLanguage(game::ELanguage::English, true);
    auto* popup = Open<game::UISettingsScreen>();
    ASSERT_NE(popup, nullptr);
    // Collects the texts anew at each call, so the same lambda serves before and after the
    // language is switched.
    auto texts = [&] {
        std::vector<std::string> out;
        for (auto* label : popup->gameObject()->GetComponentsInChildren<game::LocalizedLabel>(false))
            out.push_back(label->target->text);
        return out;
    };
    auto contains = [](const std::vector<std::string>& all, const std::string& t) {
        return std::find(all.begin(), all.end(), t) != all.end();
    };
    EXPECT_TRUE(contains(texts(), "Settings"));
    game::UILanguageButton* spanish = nullptr;
    for (auto& b : popup->_languageSettings->_buttons)
        if (b->Language() == game::ELanguage::Spanish) spanish = b.get();
    ASSERT_NE(spanish, nullptr);
    EXPECT_FALSE(spanish->IsActiveState());

    spanish->_button->onClick();
    EXPECT_EQ(game::LocalizationManager::CurrentLanguage(), game::ELanguage::Spanish);
    EXPECT_TRUE(spanish->IsActiveState());
    EXPECT_TRUE(contains(texts(), "Ajustes"));
    EXPECT_TRUE(contains(texts(), "Vibración"));
    // Finding the Spanish title is not enough: the English one must be gone too, or a label was
    // left behind.
    EXPECT_FALSE(contains(texts(), "Settings"));
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::locale, 0, false), static_cast<int>(game::ELanguage::Spanish));

    // Tapping the language in use changes nothing.
    spanish->_button->onClick();
    EXPECT_EQ(game::LocalizationManager::CurrentLanguage(), game::ELanguage::Spanish);
}

TEST_F(SettingsScreenTest, AStoredLocaleThatIsNoLanguageReadsAsTheDevicesLanguage) {
    // One value above the known languages and one below zero, so both ends of the range check are
    // tried.
    for (int bad : {7, -1}) {
        PrefsManager::SetInt(EPrefsKey::locale, bad, false, true);
        game::LocalizationManager::SetCurrentLanguage(game::ELanguage::None);
        // Written a second time because the reset to None in between may touch the stored locale.
        // With no current language set, the next read has to go to the store and meets the bad
        // value there.
        PrefsManager::SetInt(EPrefsKey::locale, bad, false, true);
        // Russian is forced as the device's language, so the expected answer does not depend on
        // the machine the test runs on.
        game::LocalizationManager::SetSystemLanguageOverride("ru");
        EXPECT_EQ(game::LocalizationManager::CurrentLanguage(), game::ELanguage::Russian) << bad;
        EXPECT_GE(rt->logs().Count("is no language"), 1) << bad;
    }
}

TEST_F(SettingsScreenTest, ThePageVisitPaysOnceEvenFromANewPopup) {
    auto* popup = Open<game::UISettingsScreen>();
    ASSERT_NE(popup, nullptr);
    // Read after the popup has opened, so that only the taps can account for a difference.
    const int coins = Wallet().CoinsCount();
    ASSERT_TRUE(popup->fbLikeObject->activeSelf());
    popup->OnFBLikeClick();
    popup->OnFBLikeClick();  // a second tap in the same popup
    rt->RunFor(0.5);
    EXPECT_EQ(Wallet().CoinsCount(), coins + game::UISettingsScreen::CoinsForFbLikePage);
    EXPECT_TRUE(PrefsManager::GetBool(EPrefsKey::fb_like, false, false));
    EXPECT_FALSE(popup->fbLikeObject->activeSelf());

    // The layout showing the like object again in a new instance pays nothing.
    engine::GameObject::DestroyImmediate(popup->gameObject());
    game::UISettingsScreen::Instance()->Show(true, false);
    rt->RunFor(0.6);
    auto* second = Loaded<game::UISettingsScreen>();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, popup);
    // The like object is forced back on to get past the hiding. What must hold back a second
    // payment is the stored fb_like preference, not the visibility of the button.
    second->fbLikeObject->SetActive(true);
    second->OnFBLikeClick();
    rt->RunFor(0.5);
    EXPECT_EQ(Wallet().CoinsCount(), coins + game::UISettingsScreen::CoinsForFbLikePage);
}

TEST_F(SettingsScreenTest, TheFirstSocialLoginPaysOnceAndTheButtonFollowsTheLogin) {
    // Online settings and the social service come first, and the popup is opened only once the
    // service reports that it is ready.
    game::OnlineSettings::Configure(rt->dataDir());
    game::FacebookController::Initialize();
    ASSERT_TRUE(online_test::WaitFor(*rt, [] { return game::FacebookController::IsInit(); }));
    auto* popup = Open<game::UISettingsScreen>();
    ASSERT_NE(popup, nullptr);
    const int coins = Wallet().CoinsCount();
    // Plays the user's part in one login: waits for the prompt, answers it, waits until the login
    // is no longer pending and gives the popup two frames to follow. The prompt appears some time
    // after the click, so answering straight away would find nothing to answer. A failed ASSERT in
    // here leaves only the lambda, not the test.
    auto answer = [&](platform::SocialPromptAnswer::Kind kind) {
        auto& sdk = platform::SocialSdk::Current();
        ASSERT_TRUE(online_test::WaitFor(*rt, [&] { return sdk.HasPendingPrompt(); }));
        platform::SocialPromptAnswer a;
        a.kind = kind;
        a.profile = "anna";
        a.permissions = game::FacebookController::Permissions();
        sdk.Answer(a);
        online_test::WaitFor(*rt, [] { return !game::FacebookController::WaitLogin(); });
        rt->Frames(2);
    };
    // A failed login pays nothing and leaves the button as it was.
    popup->fbButton->onClick();
    answer(platform::SocialPromptAnswer::Kind::Fail);
    EXPECT_EQ(Wallet().CoinsCount(), coins);
    // The reward group must still be shown: a failed attempt does not use up the reward for the
    // first login.
    EXPECT_TRUE(popup->fbLoginText->activeSelf());
    EXPECT_TRUE(popup->fbLoginRewardGroup->activeSelf());

    popup->fbButton->onClick();
    answer(platform::SocialPromptAnswer::Kind::Pick);
    ASSERT_TRUE(game::FacebookController::IsLogin());
    EXPECT_EQ(Wallet().CoinsCount(), coins + game::UISettingsScreen::CoinsForFbLogin);
    EXPECT_TRUE(PrefsManager::GetBool(EPrefsKey::fb_login_once, false, false));
    EXPECT_TRUE(popup->fbLogoutText->activeSelf());
    EXPECT_FALSE(popup->fbLoginText->activeSelf());
    EXPECT_TRUE(popup->fbLikeObject->activeSelf()) << "the page visit is offered once logged in";

    // Out and in again: nothing more.
    game::FacebookController::LogOut();
    rt->Frames(2);
    EXPECT_TRUE(popup->fbLoginText->activeSelf());
    EXPECT_FALSE(popup->fbLoginRewardGroup->activeSelf()) << "the first login was paid";
    // The group around the button is switched on by force, so that the second login is tried with
    // the button present. The payment must be withheld because of fb_login_once, which outlives
    // the logout.
    popup->fbButton->gameObject()->transform()->parent()->gameObject()->SetActive(true);
    popup->fbButton->onClick();
    answer(platform::SocialPromptAnswer::Kind::Pick);
    EXPECT_EQ(Wallet().CoinsCount(), coins + game::UISettingsScreen::CoinsForFbLogin);
}

// --- consent

TEST_F(SettingsScreenTest, ConsentTakenFromTheTutorialReachesTheSdkAtALaterAccept) {
    // The finished tutorial step is what makes CheckGdprAccept answer true here. It stores the
    // consent without passing it to the ads SDK, which leaves the two out of step until the screen
    // is accepted.
    game::TutorialData::FinishTutorialStep(game::ETutorialStep::S1_Dog);
    ASSERT_TRUE(game::UIGDPRScreen::CheckGdprAccept());  // stored, the SDK not told
    EXPECT_TRUE(PrefsManager::GetBool(EPrefsKey::gdpr_accept, false, false));
    EXPECT_FALSE(game::ApplovinAdsManager::HaveConsent());
    game::UIGDPRScreen::PlaceUnder(canvas);
    for (int i = 0; i < 2; ++i) {  // accepted twice from the settings: the SDK hears it once
        game::UIGDPRScreen::ShowFromSettings();
        rt->RunFor(0.6);
        ASSERT_TRUE(game::UIGDPRScreen::IsShown());
        game::UIGDPRScreen::Close(true);
        rt->RunFor(0.6);
        EXPECT_FALSE(game::UIGDPRScreen::IsShown());
    }
    EXPECT_TRUE(game::ApplovinAdsManager::HaveConsent());
    // An exact count: the first accept passes the consent on, and the second finds it already
    // given and stays silent.
    EXPECT_EQ(rt->logs().Count("ApplovinAdsManager MaxSdk.SetHasUserConsent(true);"), 1);
}

TEST_F(SettingsScreenTest, PrivacyAndTermsOpenOnlyWebAddresses) {
    // Only the two web schemes may reach the opener. An empty address, a local file and a script
    // must open nothing.
    struct Case {
        const char* privacy;
        bool opens;
    } cases[] = {{"", false}, {"https://example.org/privacy", true}, {"http://example.org/p", true},
                 {"file:///etc/passwd", false}, {"javascript:alert(1)", false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();  // remote values are read once per run
        auto owned = std::make_unique<platform::RecordingLinkOpener>();
        // Install takes over ownership, so a plain pointer is kept to read the recorded links. It
        // is valid only while this opener stays installed.
        auto* links = owned.get();
        platform::LinkOpener::Install(std::move(owned));
        // The stored document is put together as text and must be in place before Initialize reads
        // it. A case value with a quote or backslash in it would break the JSON.
        PrefsManager::SetString(EPrefsKey::remote_configs, std::string(R"({"app_privacy":")") + c.privacy + "\"}");
        game::RemoteConfigController::Initialize();
        game::UIGDPRScreen::OnPrivacyClick();
        EXPECT_EQ(links->opened.size(), c.opens ? 1u : 0u) << c.privacy;
    }
}

// The state may be given by name or by number, so 1 and "applies" both mean ConsentApplies. A
// missing key gives the default without an error, while an unknown value, a root that is no object
// or broken JSON gives the same default with an error text. Callers can tell the two apart only by
// that text.
TEST(MediationConsentSettings, TheStateIsReadFromTheSettingsTextWithDoesNotApplyAsDefault) {
    using platform::MediationSdk;
    struct Case {
        const char* text;
        int state;
        bool error;
    } cases[] = {
        {R"({"consentDialogState":"applies"})", MediationSdk::ConsentApplies, false},
        {R"({"consentDialogState":"unknown"})", MediationSdk::ConsentUnknown, false},
        {R"({"consentDialogState":"does_not_apply"})", MediationSdk::ConsentDoesNotApply, false},
        {R"({"consentDialogState":1})", MediationSdk::ConsentApplies, false},
        {R"({})", MediationSdk::ConsentDoesNotApply, false},
        {R"({"consentDialogState":7})", MediationSdk::ConsentDoesNotApply, true},
        {R"({"consentDialogState":"yes"})", MediationSdk::ConsentDoesNotApply, true},
        {R"([1,2])", MediationSdk::ConsentDoesNotApply, true},
        {"{not json", MediationSdk::ConsentDoesNotApply, true},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, because an empty text is what stands for success and an
        // old message would spoil the next check.
        std::string error;
        EXPECT_EQ(MediationSdk::ParseConsentDialogState(c.text, error), c.state) << c.text;
        EXPECT_EQ(!error.empty(), c.error) << c.text;
    }
}

// --- level-up

class LevelScreenTest : public ScreensTest {
protected:
    // Loads the default game's state, which holds the reward queue that claims are paid into.
    // Queue() dereferences the current controller, so it may be called only after this.
    static void StartDefault() { game::GameDataController::InitGameDataWithGameMode(EGameMode::Default); }
    static game::RewardQueueDataController& Queue() { return *game::GameDataController::RewardQueueDataController(); }
};

TEST_F(LevelScreenTest, WithoutAWaitingClaimTheBarShowsProgressAndTheButtonStaysOff) {
    StartDefault();
    Wallet().ChangeExpCount(15, true, false, game::ERewardsReason::NONE);
    Wallet().SetLastRewardedLevel(1);  // level 2 taken
    auto* popup = Open<game::UILevelScreen>();
    ASSERT_NE(popup, nullptr);
    // The popup shows the level after the last rewarded one, here 1 + 1 = 2. Level 2 starts at 10
    // points and spans 20, so 15 points read as 5/20, a quarter of the bar. A claim would need 30
    // points.
    EXPECT_EQ(popup->_levelText->text, "2");
    EXPECT_EQ(popup->_expText->text, "5/20");
    EXPECT_FLOAT_EQ(popup->_progressImage->fillAmount, 0.25f);
    EXPECT_FALSE(popup->CanClaim());
    // Level 2's rewards: one known object and one the configuration lacks (cell kept, logged).
    ASSERT_EQ(popup->Cells().size(), 2u);
    // The rewards belong to the entry after the level shown: for level 2 that is levels[2], with
    // wood01 first and the unknown id second.
    EXPECT_EQ(popup->Cells()[0]->Model().Id, "wood01");
    EXPECT_TRUE(popup->Cells()[1]->gameObject()->activeSelf());
    EXPECT_EQ(rt->logs().Count("UILevelScreen -> SetCells -> No nosuch in test"), 1);
}

TEST_F(LevelScreenTest, SeveralLevelsAreClaimedOnePerOpeningAndCommitTogether) {
    StartDefault();
    // 35 points pass the starts at 10 and 30, so two claims are waiting, one for leaving level 1
    // and one for leaving level 2.
    Wallet().ChangeExpCount(35, true, false, game::ERewardsReason::NONE);  // level 3, nothing claimed
    const int coins = Wallet().CoinsCount();
    int raised = 0;
    game::UILevelScreen::OnLevelIncreased().Add(this, [&] { ++raised; });
    auto* popup = Open<game::UILevelScreen>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_levelText->text, "1");
    // The text is not capped: 35 points gathered since level 1 began, over its span of 10. Only
    // the fill is held at 1.
    EXPECT_EQ(popup->_expText->text, "35/10");
    EXPECT_FLOAT_EQ(popup->_progressImage->fillAmount, 1.f);
    ASSERT_TRUE(popup->CanClaim());

    popup->_button->onClick();
    popup->_button->onClick();  // a second tap claims nothing more
    EXPECT_EQ(raised, 1);
    // One claim moves the mark by one step, from 0 to 1, although a second level is waiting as
    // well.
    EXPECT_EQ(Wallet().LastRewardedLevel(), 1);
    EXPECT_EQ(Wallet().CoinsCount(), coins + 25);
    EXPECT_EQ(Queue().ObjectRewardsQueue().size(), 1u);  // the chest waits in the queue
    // The queued chest is in the stored document already, with the level it came from.
    const std::string stored = PrefsManager::GetString(game::EPrefsKey::game_save_data, "Default", "");
    EXPECT_NE(stored.find("chest01"), std::string::npos);
    // No close tap is sent: the claim itself closes the popup, which is why each opening handles
    // one level.
    rt->RunFor(0.6);
    EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSE);

    popup->Show(true, false);
    rt->RunFor(0.6);
    EXPECT_EQ(popup->_levelText->text, "2");
    // Level 2 ends at 30 points and the player has 35, so the second claim is ready without any
    // new experience.
    EXPECT_TRUE(popup->CanClaim());
    EXPECT_EQ(popup->Cells().size(), 2u);
}

TEST_F(LevelScreenTest, AClaimWithoutTheDefaultGameLoadedIsRefused) {
    // The event entered straight from the menu: the default game's state was never built.
    game::GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    // 15 points are enough to claim level 1 (it needs 10), so a refusal can only come from the
    // default game not being loaded.
    Wallet().ChangeExpCount(15, true, false, game::ERewardsReason::NONE);
    // Checks the condition the test rests on. If a default controller were loaded, the claim would
    // be allowed and the expectations below would mean nothing.
    for (auto* root : game::GameDataController::LoadedControllers())
        ASSERT_NE(root->InstanceGameMode(), EGameMode::Default);
    auto* popup = Open<game::UILevelScreen>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->CanClaim());
    // Calls the handler directly, past the disabled button, because the handler must refuse as
    // well. The mark stays at 0, so the reward is not lost and can still be claimed later.
    popup->OnButtonClick();
    EXPECT_EQ(Wallet().LastRewardedLevel(), 0);
}

// The result is held between 0 and 1: 5 of 20 is 0.25, and -5 of 20 would be -0.25 but gives 0. A
// span of 0 or less is answered before any division and counts as complete.
TEST(LevelScreenFill, ASpanOfZeroOrLessIsAFullBar) {
    EXPECT_FLOAT_EQ(game::UILevelScreen::Fill(5, 0), 1.f);
    EXPECT_FLOAT_EQ(game::UILevelScreen::Fill(5, -3), 1.f);
    EXPECT_FLOAT_EQ(game::UILevelScreen::Fill(5, 20), 0.25f);
    EXPECT_FLOAT_EQ(game::UILevelScreen::Fill(-5, 20), 0.f);
}

}  // namespace
