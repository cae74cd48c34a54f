/*
 * Tests when a bubble may appear after a merge and what it offers. One bubble is allowed at first;
 * after that, either enough time or enough merges must pass, and GenerateObjectId starts both
 * counts anew. Merges arrive as application events, while the time of the last bubble is kept in a
 * preference. The tests move the wall clock by hand, so the limits can be checked to the second.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/config/RemoteConfigController.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/dev/DebugProperties.h"
#include "game/field/BubbleGeneratorController.h"
#include "support/TestRuntime.h"

using game::BubbleGeneratorController;
using game::EInventoryItem;

namespace {

class BubbleTest : public testing_support::RuntimeTest {
protected:
    static void SetRemote(game::ERemoteConfigKey key, const std::string& value) {
        game::RemoteConfigController::RemoteConfig_().SetValue(key, value, true);
    }
    // Fixes the limits the tests count with: 300 seconds or 3 merges between bubbles, 600 seconds
    // between offers of the merged object itself, and no gems.
    void SetUp() override {
        RuntimeTest::SetUp();
        SetRemote(game::ERemoteConfigKey::bubble_condition_time, "300");
        SetRemote(game::ERemoteConfigKey::bubble_condition_merge_count, "3");
        SetRemote(game::ERemoteConfigKey::bubble_object_condition_time, "600");
        SetRemote(game::ERemoteConfigKey::enable_gem_bubble, "false");
    }
    static void Merge() { game::AppEventsController::LogAction(game::EAppEvent::MergeObjects); }
};

// Either condition is enough: two merges do not allow a bubble and the third does, with no time
// passed. Without merges, 299 seconds are too few and 300 suffice.
TEST_F(BubbleTest, ABubbleNeedsTimeOrMergesSinceTheLastOne) {
    BubbleGeneratorController bubbles;
    bubbles.Init();
    EXPECT_TRUE(bubbles.CanGenerateBubble());  // never made one
    bubbles.GenerateObjectId("stone02");
    EXPECT_EQ(game::PrefsManager::GetDateTime(game::EPrefsKey::bubble_last_time), rt->runtime().Clock().NowLocal());
    EXPECT_EQ(bubbles.MergeCountAfterBubble(), 0);
    EXPECT_FALSE(bubbles.CanGenerateBubble());

    Merge();
    Merge();
    EXPECT_FALSE(bubbles.CanGenerateBubble());
    Merge();
    EXPECT_TRUE(bubbles.CanGenerateBubble());

    bubbles.GenerateObjectId("stone02");
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(299));
    EXPECT_FALSE(bubbles.CanGenerateBubble());
    game::DebugProperties::UnlimBubble().SetValue(true);
    EXPECT_TRUE(bubbles.CanGenerateBubble());
    // Switched off again, or the check at 300 seconds would pass whatever the clock said.
    game::DebugProperties::UnlimBubble().SetValue(false);
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(1));
    EXPECT_TRUE(bubbles.CanGenerateBubble());

    // Detached: merges are no longer counted.
    bubbles.Reset();
    Merge();
    EXPECT_EQ(bubbles.MergeCountAfterBubble(), 0);
}

TEST_F(BubbleTest, TheLastBubbleTimeOutlivesTheDecider) {
    {
        BubbleGeneratorController first;
        first.GenerateObjectId("stone02");
    }
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(10));
    BubbleGeneratorController second;
    // The answer is not used; the call lets the new controller pick up the stored time before it
    // is checked.
    second.CanGenerateBubble();
    EXPECT_EQ(second.LastBubbleTime(), rt->runtime().Clock().NowLocal().AddSeconds(-10));
}

TEST_F(BubbleTest, TheMergedObjectItselfIsOfferedOnlyOnceInTheWaitingTime) {
    BubbleGeneratorController bubbles;
    std::set<std::string> first;
    bool sawOwn = false;
    // The draw is random, so it is repeated until the merged object turns up, at most 64 times.
    for (int i = 0; i < 64 && !sawOwn; ++i) {
        auto [id, kind] = bubbles.GenerateObjectId("stone02");
        first.insert(id);
        sawOwn = id == "stone02";
        EXPECT_EQ(kind, sawOwn ? EInventoryItem::NONE : EInventoryItem::COINS);
    }
    ASSERT_TRUE(sawOwn);
    EXPECT_EQ(bubbles.LastBubbleWithObject(), rt->runtime().Clock().NowLocal());
    for (const auto& id : first) EXPECT_TRUE(id == "coins03" || id == "stone02") << id;
    // The clock has not moved since, so the 600 seconds are still running and coins are the only
    // choice left.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(bubbles.GenerateObjectId("stone02").first, "coins03");

    // Gems join the draw when enabled.
    SetRemote(game::ERemoteConfigKey::enable_gem_bubble, "true");
    std::set<std::string> ids;
    for (int i = 0; i < 64; ++i) ids.insert(bubbles.GenerateObjectId("stone02").first);
    EXPECT_EQ(ids, (std::set<std::string>{"coins03", "gem01"}));
}

}  // namespace
