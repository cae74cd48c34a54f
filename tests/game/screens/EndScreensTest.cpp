// The end screens: the popup root's scale on tall screens, one end popup kept per path, the
// continue button usable once its panel is in, balanced popup reports, a level's score dropping
// in, and the failure screen's description.
#include <gtest/gtest.h>

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventsController.h"
#include "game/screens/GameFailedUI.h"
#include "game/screens/ScreenSingletonSlot.h"
#include "game/screens/UILevelEndScreen.h"
#include "support/TestRuntime.h"

namespace {

using game::EAppEvent;
using game::UILevelEndScreen;

// Puts both end screens under one canvas and counts three application events. The tests compare
// the enabled and disabled counts to see that every popup reported as opened is also reported as
// closed.
class EndScreensTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto* canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        UILevelEndScreen::PlaceUnder(canvas);
        game::GameFailedUI::PlaceUnder(canvas);
        game::AppEventsController::onHappenedAction().Add(this, [this](EAppEvent e, const std::any&) {
            if (e == EAppEvent::Popup_Enable) ++enabled;
            if (e == EAppEvent::Popup_Disable) ++disabled;
            if (e == EAppEvent::LocationFinish) ++locationFinished;
        });
        rt->Frames(1);
    }
    void TearDown() override {
        // The listener captures this fixture, so it is taken off before the fixture goes away.
        game::AppEventsController::onHappenedAction().Remove(this);
        RuntimeTest::TearDown();
    }
    // Gives the live screen, or null while the slot is empty or still holds the resources wrapper.
    // The tests therefore call Instance()->Show first and ask for End() afterwards.
    UILevelEndScreen* End() {
        auto* s = game::ScreenSingletonSlot<UILevelEndScreen>::Registered();
        return s && !s->IsResourcesWrapper() ? s : nullptr;
    }
    int enabled = 0, disabled = 0, locationFinished = 0;
};

TEST_F(EndScreensTest, ThePopupRootShrinksOnlyPastSixteenByNine) {
    struct Case {
        float width, height, scale;
    };
    // At 1080x2400 the ratio is 2.222 against a limit of 1.778, so the scale is 1.778 / 2.222 =
    // 0.8. Exactly 16:9 and the wider 1200x1600 (1.333) stay at 1, and a zero width also gives 1
    // instead of a division by zero.
    for (const Case c : {Case{1080, 1920, 1.f}, Case{1080, 2400, (16.f / 9.f) / (2400.f / 1080.f)},
                         Case{1200, 1600, 1.f}, Case{0, 1920, 1.f}}) {
        SCOPED_TRACE(c.height);
        EXPECT_FLOAT_EQ(UILevelEndScreen::PopupScale(c.width, c.height), c.scale);
    }
}

TEST_F(EndScreensTest, ALocationEndKeepsItsPopupAndItsContinueButtonWorksOnceItsPanelIsIn) {
    int continued = 0;
    UILevelEndScreen::Instance()->Show(true, false, [&] { ++continued; }, 0, 0, nullptr);
    auto* screen = End();
    ASSERT_TRUE(screen);
    rt->Frames(1);
    engine::GameObject* popup = screen->CurrentEndPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->name(), "LocationEndPopup");
    EXPECT_EQ(screen->ScreenState(), game::EScreenState::OPEN);
    EXPECT_EQ(locationFinished, 1);
    // The continue button starts out locked and is usable by 1.6 s, so a tap cannot skip the
    // panel's entrance.
    EXPECT_FALSE(screen->_backButton->interactable());
    rt->RunFor(1.6);
    EXPECT_TRUE(screen->_backButton->interactable());
    EXPECT_TRUE(screen->_rateUsButton->gameObject()->activeSelf());
    screen->_backButton->onClick();
    EXPECT_GE(continued, 1);

    // Shown again while open with the same path: the same popup; a level end replaces it.
    engine::Ref<engine::GameObject> first(popup);
    screen->Show(true, false, {}, 0, 0, nullptr);
    EXPECT_EQ(screen->CurrentEndPopup(), popup);
    screen->Show(false, false, {}, 0, 0, nullptr);
    rt->Frames(1);
    ASSERT_TRUE(screen->CurrentEndPopup());
    EXPECT_EQ(screen->CurrentEndPopup()->name(), "LevelEndPopup") << "the stored path's suffix is cut";
    // A Ref turns false once its object is destroyed, so the old popup's end can be tested without
    // using the raw pointer.
    EXPECT_FALSE(first) << "the old popup is gone";
    screen->Hide(false, false);
    // Three Show calls on the open screen and one Hide make one report each way: a repeated Show
    // is not a new popup.
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 1);
    // The end of the game shows its own panel and no loaded popup.
    screen->Hide(false, false);
    screen->Show(true, true, {}, 0, 0, nullptr);
    rt->Frames(1);
    EXPECT_EQ(screen->CurrentEndPopup(), nullptr);
    EXPECT_TRUE(screen->_endGame->activeSelf());
    screen->Hide(false, false);
    // Hide was also called once on the closed screen. Had that been reported, disabled would stand
    // at 3 against 2 for enabled.
    EXPECT_EQ(enabled, disabled);
}

TEST_F(EndScreensTest, ALevelEndsScoreDropsIntoPlaceWhileItFadesIn) {
    UILevelEndScreen::Instance()->Show(false, false, {}, 0, 0, nullptr);
    auto* screen = End();
    ASSERT_TRUE(screen);
    engine::RectTransform* score = screen->_scoreCountGroupTransform.get();
    engine::CanvasGroup* group = screen->_scoreCountGroupCanvasGroup.get();
    ASSERT_TRUE(score && group);
    // The resting height, taken before any score is shown; the drop must start 200 above it and
    // end on it.
    const float home = score->anchoredPosition().y;
    rt->RunFor(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.f) << "no score, no count";
    screen->Hide(false, false);

    screen->Show(false, false, {}, 0, 350, nullptr);
    EXPECT_EQ(screen->_scoreCountText->text, "350");
    // With a score to show, the group is placed 200 above its rest and made transparent at once,
    // before any frame runs. At 0.4 s both the height and the alpha are partway.
    EXPECT_FLOAT_EQ(score->anchoredPosition().y, home + 200);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    rt->RunFor(0.4);
    EXPECT_GT(score->anchoredPosition().y, home);
    EXPECT_LT(score->anchoredPosition().y, home + 200);
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f);
    // Shown again halfway: it starts over from the same place and still lands where it belongs.
    screen->Show(false, false, {}, 0, 420, nullptr);
    // The resting height must not be read again from the moving group: a second Show in mid-drop
    // would then take the current height as home and land too high.
    EXPECT_FLOAT_EQ(score->anchoredPosition().y, home + 200);
    rt->RunFor(0.9);
    EXPECT_FLOAT_EQ(score->anchoredPosition().y, home);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_EQ(screen->_scoreCountText->text, "420");
    screen->Hide(false, false);
}

TEST_F(EndScreensTest, AnEmptyDescriptionHidesTheFailureText) {
    for (const std::string text : {"No moves left", ""}) {
        game::GameFailedUI::Instance()->Show(nullptr, text);
        auto* screen = game::ScreenSingletonSlot<game::GameFailedUI>::Registered();
        ASSERT_TRUE(screen && !screen->IsResourcesWrapper());
        // An empty text switches off only the text component; the screen and its button still
        // appear as usual.
        EXPECT_EQ(screen->_descriptionText->enabled(), !text.empty());
        rt->RunFor(1.2);
        EXPECT_TRUE(screen->_getLiveButton->gameObject()->activeSelf());
        EXPECT_FALSE(screen->_restartButton->gameObject()->activeSelf());
        screen->Hide(false, false);
    }
    // One Show and one Hide in each of the two passes.
    EXPECT_EQ(enabled, 2);
    EXPECT_EQ(disabled, 2);
}

}  // namespace
