// How the tutorial's fingers and the spotlight look over the field screen (540x960, software
// renderer), and how the spotlight opens, takes the tap on its copy and closes.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/LocalizationManager.h"
#include "game/screens/UIAllQuestButton.h"
#include "game/screens/UITutorScreen.h"
#include "game/screens/UITutorInfoPanel.h"
#include "tests/game/rewards/TutorialFixture.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace {

using namespace tutorial_test;
using S = ETutorialStep;

class TutorialScreensTest : public TutorialTest {
protected:
    // Draws the current UI into an image and compares it with the stored picture of that name, so
    // the scene must be at a fixed moment when this is called.
    bool Matches(const std::string& name) {
        return screens_test::MatchesReferenceScreen(*engine::RenderToImage(ui->DrawList()), name);
    }
    // Runs one frame after placing, before the caller uses the object. What it returns is the
    // placeholder; the spotlight itself is fetched through Instance after Show.
    game::UITutorScreen* PlaceSpotlight() {
        auto* placeholder = game::UITutorScreen::PlaceInScene(*rt->runtime().Scenes().GetActiveScene());
        ui->Frames(1);
        return placeholder;
    }
};

TEST_F(TutorialScreensTest, TheMergeFingerGlidesBetweenThePair) {
    Put("wood01", 1, 2);
    Put("wood01", 4, 2);
    Put("toolbox04", 3, 5);
    // Flags are set before Open, so the screen comes up with S1_merge1 as its step.
    DoneUpTo(S::S1_merge1);
    Open();
    Overlay().ShowMergeFinger(1, 2, 4, 2);
    // Frames of 0.05 s make this a fixed point of the glide, 13 frames in; another duration would
    // give another picture.
    rt->RunFor(0.65, 0.05f);
    EXPECT_TRUE(Overlay().IsMergeFingerActive());
    EXPECT_TRUE(Matches("tutorial_merge_finger"));
}

TEST_F(TutorialScreensTest, TheClickFingerPointsAtTheToolbox) {
    Put("toolbox04", 3, 5);
    Put("wood01", 0, 0);
    DoneUpTo(S::S2_q1_gen1);
    Open();
    // Past the first idle second, when the finger appears, and fixed so that its animation is
    // always caught at the same point.
    Idle(1.95);
    ASSERT_EQ(Overlay().ClickCells(), (game::UITutorial::Cells{{3, 5}}));
    EXPECT_TRUE(Matches("tutorial_click_finger"));
}

TEST_F(TutorialScreensTest, TheSpotlightShowsACopyOfAButtonAndWaitsForItsTap) {
    Open();
    game::UITutorScreen* placeholder = PlaceSpotlight();
    auto* target = engine::RectTransform::Of(screen->AllQuestButton()->transform());
    int finished = 0;
    engine::RectTransform* copy = nullptr;
    // The first callback hands over the copy, the second runs when the tap on it is taken.
    placeholder->Show(target, game::LocalizationManager::GetLocalization("Tutorial_TapHere"),
                      [&](engine::RectTransform* c) { copy = c; }, [&] { ++finished; });
    auto* spotlight = game::UITutorScreen::Instance();
    ASSERT_NE(spotlight, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(spotlight->ScreenState(), game::EScreenState::OPENING);
    // A second show while it opens is ignored.
    placeholder->Show(target, "again", {}, [&] { finished += 10; });
    rt->RunFor(1.0, 0.05f);
    EXPECT_EQ(spotlight->ScreenState(), game::EScreenState::OPEN);
    EXPECT_TRUE(spotlight->_infoPanel->HasText());
    EXPECT_TRUE(Matches("tutorial_spotlight"));

    // The copy sits where the button is; a tap beside it does nothing.
    const engine::Rect at = engine::RectTransformUtility::GetScreenRect(target);
    const engine::Rect shown = engine::RectTransformUtility::GetScreenRect(copy);
    EXPECT_NEAR(shown.center().x, at.center().x, 1.0);
    EXPECT_NEAR(shown.center().y, at.center().y, 1.0);
    // A tap 300 units off the centre misses the copy, so the finish callback must not run.
    ui->TapAt({at.center().x, at.center().y + 300});
    EXPECT_EQ(finished, 0);
    ui->TapAt(at.center());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(spotlight->ScreenState(), game::EScreenState::CLOSING);
    // Closing takes time; only after it is the created copy given up, so the copy pointer is not
    // used from here on.
    rt->RunFor(1.0, 0.05f);
    EXPECT_EQ(spotlight->ScreenState(), game::EScreenState::CLOSE);
    EXPECT_EQ(spotlight->CreatedTarget(), nullptr);
}

}  // namespace
