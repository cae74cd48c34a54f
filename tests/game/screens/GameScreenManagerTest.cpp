// The game screen shell's start: the field view, and the level start with GameEnable posted once:
// at once, or after 0.25 s when the location is to be shown first (which stays on the field until
// the location view exists).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/AppEventsController.h"
#include "game/core/CrossSceneController.h"
#include "game/screens/GameScreenManager.h"
#include "support/TestRuntime.h"

namespace {

TEST(GameScreenManagerTest, ShowsTheLocationLaterOrStartsTheLevel) {
    for (bool showLocation : {false, true}) {
        auto rt = std::make_unique<testing_support::TestRuntime>();
        int enabled = 0;
        game::AppEventsController::onHappenedGlobalAction().Add(&enabled, [&](game::EAppEvent e, const std::any&) {
            enabled += e == game::EAppEvent::GameEnable;
        });
        game::CrossSceneController::SetShowImmediateLocation(showLocation);
        auto* screens = engine::GameObject::Create("GameScreenManager")->AddComponent<game::GameScreenManager>();
        screens->Initialize();
        EXPECT_TRUE(screens->IsFieldViewShown()) << showLocation;
        EXPECT_EQ(screens->IsLevelStarted(), !showLocation);
        EXPECT_EQ(enabled, showLocation ? 0 : 1);
        rt->RunFor(0.2);
        EXPECT_EQ(enabled, showLocation ? 0 : 1);
        rt->RunFor(0.1);
        EXPECT_FALSE(screens->IsLocationShown());
        EXPECT_TRUE(screens->IsFieldViewShown());
        EXPECT_TRUE(screens->IsLevelStarted());
        EXPECT_EQ(enabled, 1) << showLocation;
    }
}

}  // namespace
