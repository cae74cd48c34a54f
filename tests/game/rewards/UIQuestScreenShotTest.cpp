// How the single-quest popup looks when open (540x960, software renderer).
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "game/screens/ScreenBuild.h"
#include "support/UiDriver.h"
#include "tests/game/rewards/UIQuestFixture.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

class UIQuestScreenShotTest : public quests_view_test::QuestViewsTest {
protected:
    // The picture depends on measured text and sprite sizes, so the measurer and the sizes are
    // installed before the background and the popups go onto the canvas.
    void SetUp() override {
        QuestViewsTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        ui = std::make_unique<testing_support::UiDriver>(*rt);
        game::ScreenBuild::Stretch("Field", canvas)->gameObject()->AddComponent<engine::Image>()->sprite = "field_bg";
        PlacePopups();
    }
    std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(UIQuestScreenShotTest, TheSingleQuestPopupShowsGoalsRewardsAndALiveButton) {
    StartMode(game::EGameMode::Default);
    // The last slot's quest asks for wood02, wood01, wood02: the player has both woods once.
    Put("wood02", 0, 0);
    // One wood02 covers just one of the two wood02 goals, so two of three goals are met and
    // CanComplete() must stay false.
    Put("wood01", 1, 0);
    const auto* quest = Quest(quest_test::LocationQuestId(1, 4, 0));
    ASSERT_NE(quest, nullptr);
    // The completion callback is a stub: nothing here presses the button, so its answer plays no
    // part in the picture.
    QuestScreen()->Show(quest, [] { return false; });
    // Gives the opening time to end; a frame taken midway would not match the reference.
    rt->RunFor(1.0);
    auto* popup = Loaded<game::UIQuestScreen>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ScreenState(), game::EScreenState::OPEN);
    EXPECT_FALSE(popup->CanComplete());
    EXPECT_EQ(ui->TextOf("Canvas/QuestScreen/UIQuestScreen/Panel/Header"), "Vegetable garden");
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*engine::RenderToImage(ui->DrawList()), "quest_screen_open"));
}

}  // namespace
