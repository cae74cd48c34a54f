// How the loading screen, the menu, the splash and the message dialog look (540x960, software renderer).
#include <gtest/gtest.h>

#include "ReferenceScreens.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/core/GameStateController.h"
#include "game/locations/LocationItem.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/LevelStartInfoUI.h"
#include "game/screens/LoadingController.h"
#include "game/screens/MenuUIManager.h"
#include "game/screens/MessageDialogUI.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

namespace {

// Each test here registers a scene whose builder places the real screen, loads it, runs the test
// clock to a chosen moment and compares the drawn frame with a named reference picture. The
// fixture installs text measuring and sprite sizes before a scene is loaded, so the screens are
// built with both in place. The clock moves only when a test runs it, which is why each picture
// shows the same point of an animation.
class LaunchScreensScreenshotTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        ui = std::make_unique<testing_support::UiDriver>(*rt);
    }
    // Draws the UI as it stands and does not advance the clock, so a test that has just changed
    // something runs a frame first.
    std::shared_ptr<engine::Bitmap> Shot() { return engine::RenderToImage(ui->DrawList()); }
    std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(LaunchScreensScreenshotTest, TheLoadingScreenColoursInAsItFills) {
    game::LoadingController* screen = nullptr;
    // The builder runs inside LoadScene and fills the local by reference, so the scene must not be
    // loaded again once the test body has ended.
    rt->runtime().Scenes().RegisterScene("Loading", [&](engine::Scene& scene) {
        screen = game::LoadingController::PlaceInScene(scene);
    });
    ASSERT_NE(rt->runtime().Scenes().LoadScene("Loading"), nullptr);
    ui->Frames(1);
    screen->StopAllCoroutines();  // hold the bar where the test puts it
    screen->SetProgress(0);
    ui->Frames(1);
    EXPECT_EQ(ui->TextOf("LoadingScreen/ProgressText"), "0%");
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*Shot(), "loading_0"));
    screen->SetProgress(0.6f);
    ui->Frames(1);
    EXPECT_EQ(ui->TextOf("LoadingScreen/ProgressText"), "60%");
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*Shot(), "loading_60"));
}

TEST_F(LaunchScreensScreenshotTest, TheMenuAfterItsButtonsSlidIn) {
    // With no tutorial step finished the menu would go straight into a game and there would be no
    // resting menu to draw.
    game::TutorialData::FinishTutorialStep(game::ETutorialStep::S1_Anna);
    game::GameStateController::Instance()->Initialize();
    rt->runtime().Scenes().RegisterScene("L1_Menu", &game::MenuUIManager::BuildScene);
    ASSERT_NE(rt->runtime().Scenes().LoadScene("L1_Menu"), nullptr);
    rt->RunFor(1.2);
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*Shot(), "menu"));
    // The NONE key leaves the title out. The callbacks may be null because no button is tapped
    // here, and the menu stays loaded under the dialog.
    game::MessageDialogUI::Instance()->Show(game::ELocalizationItem::NONE, game::ELocalizationItem::GdprMessage,
                                            game::ELocalizationItem::Yes, nullptr, game::ELocalizationItem::No, nullptr);
    ui->Frames(1);
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*Shot(), "message_dialog"));
}

TEST_F(LaunchScreensScreenshotTest, TheSplashOfALocation) {
    game::LevelStartInfoUI* placeholder = nullptr;
    rt->runtime().Scenes().RegisterScene("Game", [&](engine::Scene& scene) {
        placeholder = game::LevelStartInfoUI::PlaceInScene(scene);
    });
    ASSERT_NE(rt->runtime().Scenes().LoadScene("Game"), nullptr);
    // Show takes a pointer, so the location has to live until the last frame is drawn.
    game::LocationItem location(2);
    placeholder->Show(game::EGameMode::Default, &location, false, nullptr, nullptr);
    // Late enough for the chapters, which start at 0.2 s, and the rays, which start after 0.5 s,
    // and well before the splash could close by itself at 2.5 s.
    rt->RunFor(1.1);
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*Shot(), "level_start"));
}

}  // namespace
