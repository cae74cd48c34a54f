// The title menu: its first frame, the way into a game and its guard against a second start.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "game/core/AppEventsController.h"
#include "game/core/CrossSceneController.h"
#include "game/core/GameStateController.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameDataController.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/FadeScreenController.h"
#include "game/screens/UIGDPRScreen.h"
#include "game/shop/ApplovinAdsManager.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

namespace {

using game::MenuUIManager;

// Follows the title menu from its first frame to a running game. A start can come from the first
// launch itself, from the play button, from a direct call or from closing the consent popup. The
// tests count starts by their log line, wait on IsStarting and on the game data instance, and read
// the game mode at the end to see which start won. What was stored before the menu opens decides
// its behaviour, so tutorial steps and consent are set before OpenMenu.
class MenuUIManagerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        game::GameStateController::Instance()->Initialize();
        // The consent popup is placed in the same scene as the menu, because the menu may have to
        // show it before a game starts.
        rt->runtime().Scenes().RegisterScene("L1_Menu", [](engine::Scene& scene) {
            MenuUIManager::BuildScene(scene);
            game::UIGDPRScreen::PlaceInScene(scene);
        });
        ui = std::make_unique<testing_support::UiDriver>(*rt);
    }
    void OpenMenu() { ASSERT_NE(rt->runtime().Scenes().LoadScene("L1_Menu"), nullptr); }
    // Relies on the exact wording of the log line and counts from the beginning of the current
    // runtime, so a test that starts two games would see both.
    int Starts() { return rt->logs().Count("MenuUIManager -> start game"); }
    std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(MenuUIManagerTest, AFirstLaunchGoesStraightIntoTheDefaultGame) {
    OpenMenu();
    // The flag is stored while the scene loads, before any frame. The default of false means that
    // only a stored value can pass.
    EXPECT_TRUE(game::PrefsManager::GetBool(game::EPrefsKey::fl, false));
    ui->Frames(1);
    EXPECT_TRUE(MenuUIManager::Launched());
    EXPECT_EQ(Starts(), 1);
    // The game data exists before the start has finished, so the end of the start is waited for
    // separately below.
    EXPECT_TRUE(rt->RunUntil([] { return game::GameDataController::HasInstance(); }, 600));
    EXPECT_EQ(game::GameDataController::GameMode(), game::EGameMode::Default);
    EXPECT_TRUE(rt->RunUntil([] { return !MenuUIManager::IsStarting(); }, 600));
}

TEST_F(MenuUIManagerTest, ALaterLaunchWaitsForThePlayButtonAndTheButtonsSlideIn) {
    // One finished tutorial step is what makes this a later launch; without it the menu would
    // start the game by itself.
    game::TutorialData::FinishTutorialStep(game::ETutorialStep::S1_Anna);
    OpenMenu();
    EXPECT_TRUE(game::GameStateController::Instance()->InMenu.Value());
    ui->Frames(1);
    // Taken after the first frame, while the button is still near its starting place. Screen y
    // grows downwards, so a smaller value later means the button has risen, here by more than 100.
    const float startY = ui->ScreenCenter("MenuCanvas/StartPanel/PlayButton").y;
    rt->RunFor(1.1);
    EXPECT_LT(ui->ScreenCenter("MenuCanvas/StartPanel/PlayButton").y, startY - 100);  // came up from below
    EXPECT_EQ(Starts(), 0);
    EXPECT_TRUE(ui->Tap("MenuCanvas/StartPanel/PlayButton"));
    // The start is logged during the tap itself, with no frame run in between.
    EXPECT_EQ(Starts(), 1);
    EXPECT_TRUE(rt->RunUntil([] { return game::GameDataController::HasInstance(); }, 600));
}

TEST_F(MenuUIManagerTest, ASecondStartWhileOneRunsIsIgnored) {
    game::TutorialData::FinishTutorialStep(game::ETutorialStep::S1_Anna);
    OpenMenu();
    ui->Frames(1);
    // No frame runs between the three calls, so the first start is still going when the others
    // arrive. The guard covers both kinds of start: the second default start and the event start
    // are each dropped, not queued.
    MenuUIManager::StartGame(false);
    MenuUIManager::StartGame(false);
    MenuUIManager::StartEventGame(game::EGameMode::VoraZadever, false);
    EXPECT_EQ(Starts(), 1);
    EXPECT_TRUE(rt->logs().Contains("MenuUIManager -> StartGame -> a start is already running"));
    EXPECT_TRUE(rt->RunUntil([] { return !MenuUIManager::IsStarting(); }, 600));
    // Still the default mode, so the refused event start did not change the mode on its way out.
    EXPECT_EQ(game::GameDataController::GameMode(), game::EGameMode::Default);
    // Once it is through, the next start goes ahead.
    MenuUIManager::StartEventGame(game::EGameMode::VoraZadever, false);
    EXPECT_TRUE(rt->RunUntil([] { return !MenuUIManager::IsStarting(); }, 600));
    EXPECT_EQ(game::GameDataController::GameMode(), game::EGameMode::VoraZadever);
}

TEST_F(MenuUIManagerTest, WithConsentToAskTheGameStartsOnlyAfterThePopupCloses) {
    struct Case {
        const char* name;
        game::ApplovinAdsManager::ConsentDialogStateKind sdk;
        bool accepted;  // stored before the launch
        bool asks;
    };
    using Kind = game::ApplovinAdsManager::ConsentDialogStateKind;
    // The popup appears only when the SDK says consent applies and no acceptance is stored. Either
    // one missing lets the game start in the first frame.
    const Case cases[] = {
        {"consent to ask", Kind::Applies, false, true},
        {"already given", Kind::Applies, true, false},
        {"the SDK asks for none", Kind::DoesNotApply, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Both the SDK's answer and the stored acceptance have to be there before the menu opens,
        // since the choice is already visible after one frame.
        game::ApplovinAdsManager::SetConsentDialogState(c.sdk);
        if (c.accepted) game::PrefsManager::SetBool(game::EPrefsKey::gdpr_accept, true);
        OpenMenu();
        ui->Frames(1);
        EXPECT_EQ(game::UIGDPRScreen::IsShown(), c.asks);
        EXPECT_EQ(Starts(), c.asks ? 0 : 1);
        if (!c.asks) continue;
        // Waiting alone must not start the game: after a whole second with the popup open the
        // count is still 0.
        rt->RunFor(1);
        EXPECT_EQ(Starts(), 0);
        // Closing with true starts the game within the call, stores the acceptance and passes the
        // consent on to the ads manager.
        game::UIGDPRScreen::Close(true);
        EXPECT_EQ(Starts(), 1);
        EXPECT_TRUE(game::PrefsManager::GetBool(game::EPrefsKey::gdpr_accept, false));
        EXPECT_TRUE(game::ApplovinAdsManager::HaveConsent());
    }
}

TEST_F(MenuUIManagerTest, AMenuShownAfterAHeldFadeLiftsItInHalfASecond) {
    game::TutorialData::FinishTutorialStep(game::ETutorialStep::S1_Anna);
    rt->runtime().Scenes().RegisterScene("Fade", [](engine::Scene& scene) {
        auto* go = engine::GameObject::CreateInScene("Fade", scene);
        // Kept inactive while the canvas and image are assigned, so the controller wakes with both
        // fields filled.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<engine::Canvas>();
        auto* image = engine::RectTransform::Create("Image", go)->gameObject()->AddComponent<engine::Image>();
        auto* fade = go->AddComponent<game::FadeScreenController>();
        fade->_canvas = canvas;
        fade->_fadeImage = image;
        go->SetActive(true);
    });
    ASSERT_NE(rt->runtime().Scenes().LoadScene("Fade"), nullptr);
    auto* fade = game::FadeScreenController::Instance();
    ASSERT_NE(fade, nullptr);
    // Goes dark in 0.1 s and stays so; at 0.2 s the alpha is still 1. Without that the menu would
    // have nothing to lift.
    fade->FadeIn(0.1f, true, nullptr);
    rt->RunFor(0.2);
    ASSERT_NEAR(fade->_fadeImage->color.a, 1.f, 0.01f);
    // Set before the menu opens, as the sign that a held fade is waiting to be lifted. The fade
    // controller is still used after the menu scene has loaded.
    game::CrossSceneController::SetManualFadeout(true);
    OpenMenu();
    rt->RunFor(0.25);
    // At 0.25 s the fade is halfway through its half second, so the wide limits only require it to
    // be between its ends. At 0.55 s it must be gone and its canvas switched off.
    EXPECT_GT(fade->_fadeImage->color.a, 0.05f);
    EXPECT_LT(fade->_fadeImage->color.a, 0.95f);
    rt->RunFor(0.3);
    EXPECT_NEAR(fade->_fadeImage->color.a, 0.f, 0.01f);
    EXPECT_FALSE(fade->_canvas->enabled());
}

}  // namespace
