/*
 * Runs the developer demo scene in simulated time and checks what a player would see and could
 * tap. The fixture registers and loads the scene, then a UiDriver looks objects up by path, reads
 * their alpha, taps them and hands over the draw list. RunFor moves the clock between checks, so
 * each expectation belongs to a moment on the scene's timeline, and two of those moments are also
 * compared with reference pictures.
 */
#if BRINDLEMOOR_DEV_TOOLS
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/dev/DevDemo.h"
#include "game/screens/FadeScreenController.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"
#include "ReferenceScreens.h"

namespace {

using screens_test::MatchesReferenceScreen;

class DevDemoTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        // The scene is loaded by name, so it has to be registered first; the driver comes last and
        // works on the loaded scene.
        game::DevDemo::Register(rt->runtime());
        ASSERT_TRUE(rt->runtime().Scenes().LoadScene(game::DevDemo::SCENE_NAME));
        ui = std::make_unique<testing_support::UiDriver>(*rt);
    }
    std::shared_ptr<engine::Bitmap> Shot() { return engine::RenderToImage(ui->DrawList()); }
    std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(DevDemoTest, OpensUncoveringThenBringsThePopupIn) {
    ui->Frames(1);
    EXPECT_GT(ui->AlphaOf("FadeScreen/Image"), 0.9f);
    EXPECT_FALSE(ui->IsTappable("Canvas/OpenButton"));  // the cover swallows taps
    rt->RunFor(0.45);  // 0.2 s delay, then half of the uncovering
    const float half = ui->AlphaOf("FadeScreen/Image");
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.6f);
    EXPECT_TRUE(MatchesReferenceScreen(*Shot(), "fade_half_way"));

    // The 0.5 s uncovering starts after the 0.2 s delay and ends near 0.7 s; now, at about 0.85 s,
    // the cover is gone.
    rt->RunFor(0.4);  // uncovered; the popup is rising
    // Either an inactive image or a zero alpha counts as uncovered; alpha is read only while the
    // image is active.
    EXPECT_FALSE(ui->IsActive("FadeScreen/Image") && ui->AlphaOf("FadeScreen/Image") > 0);
    EXPECT_EQ(ui->TextOf("Popups/DevDemoPopup/DevDemoPopup/Panel/Title"), "Brindlemoor");
    EXPECT_TRUE(MatchesReferenceScreen(*Shot(), "popup_opening"));

    rt->RunFor(1);
    auto* popup = game::DevDemoPopup::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ScreenState(), game::EScreenState::OPEN);
    EXPECT_NEAR(ui->AlphaOf("Popups/DevDemoPopup/DevDemoPopup/Backdrop"), 0.8f, 0.01f);
    EXPECT_FALSE(ui->IsTappable("Canvas/OpenButton"));  // behind the backdrop
    EXPECT_TRUE(ui->Tap("Popups/DevDemoPopup/DevDemoPopup/Panel/Close"));
    rt->RunFor(0.6);
    EXPECT_EQ(popup->ScreenState(), game::EScreenState::CLOSE);
    EXPECT_TRUE(ui->Tap("Canvas/OpenButton"));
    EXPECT_EQ(popup->ScreenState(), game::EScreenState::OPENING);
}

TEST_F(DevDemoTest, FadeButtonCoversAndUncoversTheScreen) {
    rt->RunFor(2);
    // The popup opened by the scene would block the buttons with its backdrop, so it is hidden
    // before the tap.
    game::DevDemoPopup::Instance()->Hide(false, false);
    ui->Frames(1);
    EXPECT_TRUE(ui->Tap("Canvas/FadeButton"));
    rt->RunFor(0.5);
    EXPECT_GT(ui->AlphaOf("FadeScreen/Image"), 0.9f);
    rt->RunFor(0.6);
    EXPECT_TRUE(ui->IsTappable("Canvas/FadeButton"));
}

}  // namespace
#endif
