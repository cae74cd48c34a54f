/*
 * Covers two tap gestures of the developer tools: a set of buttons that switches the overlay on,
 * and a help button that fires after enough taps. Taps are made by invoking onClick directly. The
 * first gesture runs on game time, which can be scaled or stopped, and the second on the wall
 * clock, so the tests move time differently for each.
 */
#if BRINDLEMOOR_DEV_TOOLS
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/ApplicationController.h"
#include "game/dev/BuildPipelineSettingsConfig.h"
#include "game/dev/DevUIActivator.h"
#include "game/dev/GUIDevController.h"
#include "game/dev/UIDevHelpButton.h"
#include "game/dev/UIDevHelpers.h"
#include "support/TestRuntime.h"

namespace {

class DevActivatorTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        settings = testing_support::MakeTempDir("brindlemoor-settings");
        game::BuildPipelineSettingsConfig::SetRoot(settings);
        engine::GameObject::Create("ApplicationController")->AddComponent<game::ApplicationController>();
        canvas = engine::GameObject::Create("Canvas");
    }
    void TearDown() override {
        // The runtime is torn down before the settings folder is deleted from under it.
        RuntimeTest::TearDown();
        testing_support::RemoveDir(settings);
    }
    game::DevUIActivator* Activator(int buttons) {
        auto* activator = canvas->AddComponent<game::DevUIActivator>();
        for (int i = 0; i < buttons; ++i)
            activator->_buttons.emplace_back(engine::GameObject::Create("B" + std::to_string(i), canvas)->AddComponent<engine::Button>());
        // The buttons are in the list before this frame runs, so the activator finds them in its
        // first update.
        rt->Frames(1);
        return activator;
    }
    bool Active() { return game::GUIDevController::Instance()->IsActive(); }
    std::string settings;
    engine::GameObject* canvas = nullptr;
};

TEST_F(DevActivatorTest, AllButtonsInQuickSuccessionSwitchTheOverlayOnAndAPauseStartsOver) {
    auto* activator = Activator(3);
    activator->_buttons[2]->onClick.Invoke();
    rt->RunFor(0.5);
    activator->_buttons[0]->onClick.Invoke();
    // A tapped button stays locked for the rest of the attempt, so tapping one button repeatedly
    // cannot count for several.
    EXPECT_FALSE(activator->_buttons[0]->interactable());
    // A pause of more than a second after the second tap: every button is free again.
    rt->RunFor(1.2);
    EXPECT_EQ(activator->CurrentCount(), 0);
    EXPECT_TRUE(activator->_buttons[0]->interactable());
    EXPECT_FALSE(Active());
    // Another order than before, as the order does not matter. Half a second between taps stays
    // within the allowed pause.
    for (int i : {1, 0, 2}) {
        activator->_buttons[static_cast<size_t>(i)]->onClick.Invoke();
        rt->RunFor(0.5);
    }
    EXPECT_TRUE(Active());
    EXPECT_TRUE(rt->logs().Contains("Activate DevUI"));
    EXPECT_TRUE(game::ApplicationController::Instance()->IsDevUser);
}

TEST_F(DevActivatorTest, OneButtonIsEnoughAndStoppedTimeNeverExpiresAnAttempt) {
    auto* one = Activator(1);
    one->_buttons[0]->onClick.Invoke();
    EXPECT_TRUE(Active());
    // Switched off again so that the last check can only be met by the second activator.
    game::GUIDevController::Instance()->SetIsActive(false);

    auto* two = Activator(2);
    two->_buttons[0]->onClick.Invoke();
    rt->runtime().TimeData().timeScale = 0;
    rt->RunFor(0.0);
    // 300 frames pass, but at a time scale of 0 no game time does, so the single tap still counts.
    rt->Frames(300);
    EXPECT_EQ(two->CurrentCount(), 1);
    two->_buttons[1]->onClick.Invoke();
    EXPECT_TRUE(Active());
}

TEST_F(DevActivatorTest, TheHelpButtonFiresOnTheFifthTapWithinTwoSecondsOfTheFirst) {
    auto* help = canvas->AddComponent<game::UIDevHelpButton>();
    help->_button = engine::Ref<engine::Button>(canvas->AddComponent<engine::Button>());
    help->_clicks = 5;
    help->_time = 2;
    rt->Frames(1);
    int fired = 0;
    help->onButtonInvoke.Add(this, [&] { ++fired; });
    // With 0.45 seconds between taps the fifth comes 1.8 seconds after the first, inside the
    // window of 2. Firing sets the count back to 0.
    for (int i = 0; i < 5; ++i) {
        help->_button->onClick.Invoke();
        rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(0.45));
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(help->CurrentClicks(), 0);
    // Four taps, then one after the window: that tap starts a new series as its first.
    for (int i = 0; i < 4; ++i) help->_button->onClick.Invoke();
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(2.5));
    help->_button->onClick.Invoke();
    EXPECT_EQ(help->CurrentClicks(), 1);
    EXPECT_EQ(fired, 1);
}

}  // namespace
#endif
