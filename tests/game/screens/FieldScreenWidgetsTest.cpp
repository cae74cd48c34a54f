// The field screen's small widgets: the help button's idle cycle, the message strip, the button to
// the location.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventsController.h"
#include "game/field/GameDataController.h"
#include "game/screens/UIBaseGameHelpButton.h"
#include "game/screens/UIGameInfoMessageContainer.h"
#include "game/screens/UISwipeToLocationButton.h"
#include "support/TestRuntime.h"

namespace {

// The smallest concrete help button: visibility is left alone, so only the idle cycle of the base
// class is at work.
class HelpButton : public game::UIBaseGameHelpButton {
public:
    void CheckVisibility(const game::leveltables::LevelItem*) override {}
    void OnButtonClick() override { ++clicks; }
    int clicks = 0;
};

class FieldScreenWidgetsTest : public testing_support::RuntimeTest {
protected:
    // Builds a help button whose animator has an "Empty" state and, on request, an "Idle" one. The
    // object stays inactive until the panel, animator and delay are set, since the button should
    // find them in place when it becomes active.
    HelpButton* MakeHelp(bool withIdle, float delay) {
        auto* go = engine::GameObject::Create("Help");
        go->SetActive(false);
        auto* rect = go->AddComponent<engine::RectTransform>();
        auto* animator = go->AddComponent<engine::Animator>();
        engine::AnimatorController c;
        c.states.push_back({"Empty", 1, true, 1, {}, {}});
        if (withIdle) c.states.push_back({"Idle", 0.5f, false, 1, {}, {}});
        animator->SetController(std::move(c));
        // The animator starts disabled, so finding it enabled later means that the button has
        // begun to play its idle animation.
        animator->set_enabled(false);
        auto* help = go->AddComponent<HelpButton>();
        help->_mainPanel = rect;
        help->_buttonAnimator = animator;
        help->_animationHelpDelay = delay;
        go->SetActive(true);
        return help;
    }
};

TEST_F(FieldScreenWidgetsTest, HelpButtonIdlesOnlyWithAnIdleStateAndADelay) {
    struct Case {
        bool idleState;
        float delay;
        bool runs;
    };
    // The cycle needs both an "Idle" state and a delay above zero; each of the last two cases
    // takes one of them away.
    for (const Case c : {Case{true, 30, true}, Case{false, 30, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.idleState << " " << c.delay);
        HelpButton* help = MakeHelp(c.idleState, c.delay);
        game::AppEventsController::LogAction(game::EAppEvent::GameEnable);
        EXPECT_EQ(help->IdleRunning(), c.runs);
        game::AppEventsController::LogAction(game::EAppEvent::GameDisable);
        EXPECT_FALSE(help->IdleRunning());
        // Removed at once, so the next case's events reach only its own button.
        engine::GameObject::DestroyImmediate(help->gameObject());
    }
}

TEST_F(FieldScreenWidgetsTest, HelpButtonPlaysIdleEveryDelayWhileTheFieldIsPlayed) {
    HelpButton* help = MakeHelp(true, 2);
    game::AppEventsController::LogAction(game::EAppEvent::LevelStart);
    // With a delay of 2 s the animator is still off at 1.9 s and on at 2.2 s. LevelStart and
    // LevelEnd start and stop the cycle just as GameEnable and GameDisable do.
    rt->RunFor(1.9, 0.1f);
    EXPECT_FALSE(help->_buttonAnimator->enabled());
    rt->RunFor(0.3, 0.1f);
    EXPECT_TRUE(help->_buttonAnimator->enabled());
    game::AppEventsController::LogAction(game::EAppEvent::LevelEnd);
    EXPECT_FALSE(help->IdleRunning());
}

TEST_F(FieldScreenWidgetsTest, MessageStripShowsRestartsAndHides) {
    auto* go = engine::GameObject::Create("Message");
    auto* strip = go->AddComponent<game::UIGameInfoMessageContainer>();
    // The strip sits on the parent and hides only this child, so its own object stays active while
    // no message is shown.
    auto* body = engine::GameObject::Create("Body", go);
    body->AddComponent<engine::RectTransform>();
    auto* group = body->AddComponent<engine::CanvasGroup>();
    auto* back = body->AddComponent<engine::Image>();
    auto* textGo = engine::GameObject::Create("Text", body);
    auto* text = textGo->AddComponent<engine::Text>();
    strip->_mainSceneObject = body;
    strip->_mainCanvasGroup = group;
    strip->_backImage = back;
    strip->_messageText = text;
    // Needs the four fields above; it leaves the body hidden until the first Show.
    strip->Initialize();
    EXPECT_FALSE(body->activeSelf());

    strip->Show("first", 2);
    EXPECT_TRUE(body->activeSelf());
    // A message starts transparent and fades in, reaching full alpha by 1.5 s.
    EXPECT_EQ(group->alpha, 0.f);
    rt->RunFor(1.5, 0.1f);
    EXPECT_NEAR(group->alpha, 1.f, 1e-3f);
    strip->Show("second", 2);  // the timing starts again
    EXPECT_EQ(text->text, "second");
    // Counted from the second Show, the strip is up at 2.6 s and gone at 3.2 s. The 2 s passed in
    // is thus less than the whole time on screen. Without a restart, the first message's timing
    // would have hidden the strip during this wait, as it was already 1.5 s old.
    rt->RunFor(2.6, 0.1f);
    EXPECT_TRUE(body->activeSelf());
    rt->RunFor(0.6, 0.1f);
    EXPECT_FALSE(body->activeSelf());

    strip->Show("third", 5);
    strip->SetColor({1, 0, 0, 1});
    // An empty text acts as a hide and also undoes SetColor, so the red does not carry over to a
    // later message.
    strip->Show("", 5);  // empty text: hidden, colour back to black
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(back->color.r, 0.f);
}

TEST_F(FieldScreenWidgetsTest, SwipeButtonIconFollowsTheModeAndABadgeOfNothingStaysInvisible) {
    auto* go = engine::GameObject::Create("Swipe");
    go->SetActive(false);
    auto* icon = engine::GameObject::Create("Icon", go)->AddComponent<engine::Image>();
    auto* badge = engine::GameObject::Create("Badge", go);
    auto* badgeRect = badge->AddComponent<engine::RectTransform>();
    auto* group = badge->AddComponent<engine::CanvasGroup>();
    // Starts visible, so a zero alpha after the first frame shows that the button itself hid the
    // badge.
    group->alpha = 1;
    auto* swipe = go->AddComponent<game::UISwipeToLocationButton>();
    swipe->_icon = icon;
    swipe->_defaultGameSprite = "button_location";
    swipe->_livaopsGameSprite = "button_location_event";
    swipe->_notificationCanvasGroup = group;
    // One rect serves as both the moving part and the badge itself, which is enough here because
    // nothing bounces.
    swipe->_notificationMoveRectTransform = badgeRect;
    swipe->_notificationRectTransform = badgeRect;
    int clicks = 0;
    swipe->SetAction([&] { ++clicks; });
    go->SetActive(true);
    rt->Frames(1);
    // No game-state root: nothing can be completed, so the badge stays invisible and still.
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(swipe->BadgeBouncing());
    EXPECT_EQ(icon->sprite, "button_location");
    swipe->OnButtonClick();
    EXPECT_EQ(clicks, 1);
    // The argument is a number, not a flag: 0 switches the badge object off and 3 switches it on.
    swipe->SetActive(0);
    EXPECT_FALSE(badge->activeSelf());
    swipe->SetActive(3);
    EXPECT_TRUE(badge->activeSelf());
}

}  // namespace
