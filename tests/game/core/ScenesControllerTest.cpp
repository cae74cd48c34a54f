// Full-scene switches: serialised, always through "L5_Empty", the fade held by the arriving scene,
// and a failed load that gives the loader back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/CrossSceneController.h"
#include "game/core/GameScenes.h"
#include "game/core/ScenesController.h"
#include "game/screens/FadeScreenController.h"
#include "support/TestRuntime.h"

using game::CrossSceneController;
using game::EScene;
using game::ScenesController;

namespace {

// The fixture collects scene builds and load notifications in one vector, events, so a test can
// compare their exact interleaving across the whole switch.
class ScenesControllerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto& scenes = rt->runtime().Scenes();
        // Probe scenes under the game's names (the loading scene stays unregistered: it fails).
        for (const char* name : {"L1_Menu", "L2_Game", "L5_Empty"})
            scenes.RegisterScene(name, [this, name](engine::Scene&) {
                events.push_back(std::string("built:") + name);
                // The log is counted at the moment the builder runs, so the recorded number tells
                // whether the OnLoad line for this scene was already written when its objects were
                // being made.
                events.push_back("log-had-OnLoad:" + std::to_string(rt->logs().Count(std::string("OnLoad -> scene = '") + name + "'")));
            });
        // Start has no builder and is loaded before the listener below is added, so the starting
        // scene leaves nothing in events.
        scenes.RegisterScene("Start", nullptr);
        scenes.LoadScene("Start");
        auto* loader = ScenesController::Instance();
        loader->onSceneLoaded.Add(this, [this](engine::Scene& s, engine::LoadSceneMode) { events.push_back("loaded:" + s.name()); });
    }
    std::string Active() { return rt->runtime().Scenes().GetActiveScene()->name(); }
    // Returns false when the loader still reports loading as the limit runs out, so callers wrap
    // it in ASSERT_TRUE and stop before checking a half-finished switch.
    bool Idle() {
        return rt->RunUntil([] { return !ScenesController::IsLoading(); }, 2000);
    }
    std::vector<std::string> events;
};

TEST_F(ScenesControllerTest, ASecondRequestInTheSameFrameIsDroppedAndTheSwitchPassesThroughTheEmptyScene) {
    ScenesController::LoadMenu(true, true);
    ScenesController::LoadMenu(true, true);
    // No frame has run yet, so the flag is raised by the call itself; that is what the second
    // request runs into.
    EXPECT_TRUE(ScenesController::IsLoading());
    // One refusal line and one LoadScene line for two calls: the second was dropped, not queued
    // behind the first.
    EXPECT_EQ(rt->logs().Count("ScenesController -> LoadGame -> IsLoading = True"), 1);
    EXPECT_EQ(rt->logs().Count("ScenesController -> LoadScene -> scene = 'L1_Menu'"), 1);
    EXPECT_TRUE(CrossSceneController::ManualFadeout());

    ASSERT_TRUE(Idle());
    EXPECT_EQ(Active(), "L1_Menu");
    // The load callback ran while activation was held: before the scene's objects were built.
    EXPECT_EQ(events, (std::vector<std::string>{"built:L5_Empty", "log-had-OnLoad:0", "loaded:L5_Empty", "built:L1_Menu",
                                                "log-had-OnLoad:1", "loaded:L1_Menu"}));
    EXPECT_TRUE(rt->logs().Contains("ScenesController -> LoadScene -> OnActive -> scene = 'L1_Menu'"));
}

TEST_F(ScenesControllerTest, LoadGameWhileLoadingWarnsAndKeepsTheLocationFlag) {
    ScenesController::LoadMenu(false, false);
    EXPECT_FALSE(CrossSceneController::ManualFadeout());
    ScenesController::LoadGame(true, true, true);
    EXPECT_EQ(rt->logs().Count("ScenesController -> LoadGame -> CanLoading = True"), 1);
    // A refused call must not touch the shared flag, or the menu switch still in progress would
    // carry a setting meant for the game scene.
    EXPECT_FALSE(CrossSceneController::ShowImmediateLocation());
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Active(), "L1_Menu");

    // With the loader idle, the same kind of request is accepted, and the flag reads true at once,
    // before the switch has run.
    ScenesController::LoadGame(true, false, true);
    EXPECT_TRUE(CrossSceneController::ShowImmediateLocation());
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Active(), "L2_Game");
}

TEST_F(ScenesControllerTest, AFailedLoadClearsTheFlagSoLaterSwitchesRun) {
    // L0_Loading was not registered in SetUp, so this load fails; Idle returning true shows that
    // the failure path also ends the loading state.
    ScenesController::LoadLoading(true, true);
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "ScenesController -> LoadScene -> failed -> scene = 'L0_Loading'"));
    EXPECT_FALSE(rt->logs().Contains("OnActive -> scene = 'L0_Loading'"));

    // If the flag had stayed up, this request would be dropped and the active scene would not
    // become L1_Menu.
    ScenesController::LoadMenu(true, true);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Active(), "L1_Menu");
}

TEST_F(ScenesControllerTest, WithAManualFadeTheScreenStaysCoveredAfterTheSwitch) {
    auto* fadeObject = engine::GameObject::Create("Fade");
    auto* fade = fadeObject->AddComponent<game::FadeScreenController>();
    // The fade has to outlive the scene it was made in, since the test reads its image after two
    // full switches.
    engine::GameObject::DontDestroyOnLoad(fadeObject);
    fade->_fadeImage = engine::GameObject::Create("Image", fadeObject)->AddComponent<engine::Image>();
    // Starting fully transparent means the alpha of 1 checked later can come only from the switch
    // covering the screen.
    fade->_fadeImage->color = engine::Color(0, 0, 0, 0);

    ScenesController::LoadMenu(true, true);
    rt->Frames(3);
    // Nothing is loaded until the screen is covered.
    EXPECT_EQ(Active(), "Start");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Active(), "L1_Menu");
    // The extra time would let an automatic uncover finish; alpha still at 1 shows the cover is
    // being held.
    rt->RunFor(2.0);
    EXPECT_FLOAT_EQ(fade->_fadeImage->color.a, 1.f);

    // Automatic: the fade uncovers by itself.
    ScenesController::LoadGame(false, true, false);
    ASSERT_TRUE(Idle());
    // The same wait ends at alpha 0 here, which also proves that it was long enough in the manual
    // case above.
    rt->RunFor(2.0);
    EXPECT_EQ(Active(), "L2_Game");
    EXPECT_FLOAT_EQ(fade->_fadeImage->color.a, 0.f);
}

TEST(ScenesControllerNames, IdsAndNamesMatchExactly) {
    testing_support::TestRuntime rt;
    // The lower-case l2_game row pins a case-sensitive match, and the empty name also gives NONE
    // instead of failing.
    const std::pair<const char*, EScene> rows[] = {
        {"L0_Loading", EScene::LOADING}, {"L1_Menu", EScene::MENU},         {"L2_Game", EScene::GAME},
        {"L3_Location", EScene::LOCATION}, {"L4_Gameplay", EScene::GAMEPLAY}, {"L5_Empty", EScene::EMPTY},
        {"l2_game", EScene::NONE},      {"", EScene::NONE},
    };
    for (const auto& [name, id] : rows) {
        EXPECT_EQ(ScenesController::GetSceneId(name), id) << name;
        // Two of the names map to NONE, so that id can't be turned back into either; its own text
        // is checked after the loop.
        if (id != EScene::NONE) {
            EXPECT_EQ(ScenesController::GetSceneName(id), name);
        }
    }
    EXPECT_EQ(ScenesController::GetSceneName(EScene::NONE), "");
}

}  // namespace
