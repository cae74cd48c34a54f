/*
 * Checks the life of one effect: Play switches the overlay object on, and when the effect ends the
 * overlay goes off and the callback runs once. The scene's build function hands the manager to the
 * fixture, so loading the scene must come before any use of it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/screens/EffectsManager.h"
#include "support/TestRuntime.h"

namespace {

class EffectsManagerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        rt->runtime().Scenes().RegisterScene("Game", [this](engine::Scene& scene) { effects = game::EffectsManager::PlaceInScene(scene); });
        ASSERT_NE(rt->runtime().Scenes().LoadScene("Game"), nullptr);
        rt->Frames(1);
    }
    game::EffectsManager* effects = nullptr;
};

TEST_F(EffectsManagerTest, PlaysARegisteredEffectUnderTheOverlayAndCallsBackOnce) {
    ASSERT_NE(effects, nullptr);
    EXPECT_FALSE(effects->_mainSceneObject->activeSelf());
    int calls = 0;
    effects->Play(game::EEffect::COINS_3, [&] { ++calls; });
    EXPECT_TRUE(effects->_mainSceneObject->activeSelf());
    rt->RunFor(1.0, 0.1f);
    EXPECT_EQ(calls, 0);
    // Nothing has ended at 1.0 s and all is over at 2.2 s, so the effect's end lies between the
    // two.
    rt->RunFor(1.2, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(effects->_mainSceneObject->activeSelf());
}

TEST_F(EffectsManagerTest, AnUnregisteredEffectPlaysNothingAndNeverCallsBack) {
    int calls = 0;
    effects->Play(game::EEffect::NONE, [&] { ++calls; });
    // Longer than the 2.2 s in which the registered effect ends, so a late callback would show.
    rt->RunFor(3.0, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(effects->_mainSceneObject->activeSelf());
}

}  // namespace
