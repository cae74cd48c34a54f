/*
 * Checks how posted app events become the game state. Each event goes through AppEventsController
 * to the GameStateController, which updates its popup counter and flags, and CurrentState and
 * GlobalState are worked out from those. The controller is a shared instance that SetUp
 * initializes once per test, so a test that tries several event sequences has to reset it in
 * between.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/AppCallbacksManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/GameStateController.h"
#include "game/core/SoundManager.h"
#include "support/TestRuntime.h"

using game::AppEventsController;
using game::EAppEvent;
using game::EGameState;
using game::GameStateController;

class GameStateTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        GameStateController::Instance()->Initialize();
    }
    GameStateController& gs() { return *GameStateController::Instance(); }
    void Post(EAppEvent e) { AppEventsController::LogAction(e); }
};

TEST_F(GameStateTest, PopupCounterNotifiesOnlyAtZeroAndOne) {
    std::vector<int> changes;
    gs().InPopups.onChangeValue.Add(this, [&](int v) { changes.push_back(v); });
    // Two enables and one disable take the counter 0, 1, 2, 1. Only the step from 0 to 1 is
    // announced, so changes holds a single 1 until the last popup closes.
    Post(EAppEvent::Popup_Enable);
    Post(EAppEvent::Popup_Enable);
    Post(EAppEvent::Popup_Disable);
    EXPECT_EQ(GameStateController::CurrentState(), EGameState::Popup);
    EXPECT_EQ(changes, std::vector<int>{1});
    Post(EAppEvent::Popup_Disable);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    Post(EAppEvent::Popup_Disable);  // none open: no change, no notification
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(gs().InPopups.Value(), 0);
}

TEST_F(GameStateTest, StatePrecedence) {
    struct Case {
        std::vector<EAppEvent> posts;
        EGameState current, global;
    };
    // A popup outranks the menu, and the menu outranks a location. The global state leaves popups
    // out, so menu plus popup gives Popup now but Menu globally.
    const Case cases[] = {
        {{}, EGameState::Game, EGameState::Game},
        {{EAppEvent::Menu_Enable, EAppEvent::Popup_Enable}, EGameState::Popup, EGameState::Menu},
        {{EAppEvent::Menu_Enable, EAppEvent::LocationEnable}, EGameState::Menu, EGameState::Menu},
        {{EAppEvent::LocationEnable}, EGameState::Location, EGameState::Location},
        {{EAppEvent::Iap_Popup_Enable}, EGameState::Popup, EGameState::Game},
    };
    for (auto& c : cases) {
        // Without the reset, the menu and popup flags of one case would carry over and decide the
        // next.
        gs().ResetParameters();
        for (auto e : c.posts) Post(e);
        EXPECT_EQ(GameStateController::CurrentState(), c.current);
        EXPECT_EQ(GameStateController::GlobalState(), c.global);
    }
}

TEST_F(GameStateTest, FlagsNotifyOnEveryRepeat) {
    int notified = 0;
    gs().InGame.onChangeValue.Add(this, [&](bool) { ++notified; });
    Post(EAppEvent::GameEnable);
    // Unlike the popup counter, a flag announces each set, even when its value stays true.
    Post(EAppEvent::GameEnable);
    EXPECT_EQ(notified, 2);
}

TEST_F(GameStateTest, AnyUnloadResetsAndRechecksMusicThreeTimes) {
    auto& sm = rt->runtime().Scenes();
    sm.RegisterScene("Main", [](engine::Scene& s) { engine::GameObject::CreateInScene("Sound", s)->AddComponent<game::SoundManager>(); });
    sm.RegisterScene("Extra", nullptr);
    sm.LoadScene("Main");
    auto* sound = game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    Post(EAppEvent::Popup_Enable);
    Post(EAppEvent::Menu_Enable);
    sm.LoadScene("Extra", engine::LoadSceneMode::Additive);
    // Zeroed after both loads, so that only checks caused by the unload are counted.
    sound->musicChecks = 0;
    sm.UnloadSceneAsync("Extra");
    rt->Frames(1);
    EXPECT_EQ(sound->musicChecks, 3);
    EXPECT_FALSE(gs().InPopups.IsActive());
    EXPECT_FALSE(gs().InMenu.IsActive());
}

TEST_F(GameStateTest, InitializeTwiceSubscribesOnce) {
    // SetUp has already initialized the controller. A second subscription would handle the one
    // event twice and make notified 2.
    gs().Initialize();
    int notified = 0;
    gs().InGame.onChangeValue.Add(this, [&](bool) { ++notified; });
    Post(EAppEvent::GameEnable);
    EXPECT_EQ(notified, 1);
}
