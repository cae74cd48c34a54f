/*
 * Runs the reward queue over a real store and wallet and checks what is queued, credited, logged
 * and placed. Rewards come in through the add calls or a save model given to Initialize, and field
 * objects leave from the front through TryPutRewardOnField. The fixture counts change events and
 * remembers the starting coins, so a test can measure its own effect. Tests that reuse the queue
 * reset these counters themselves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>

#include "game/field/RewardQueueDataController.h"
#include "game/field/RewardQueueSaveModel.h"
#include "tests/game/field/RewardFieldFixture.h"

using game::ERewardsReason;
using game::RewardQueueDataController;
using game::RewardQueueSaveModel;
using Queue = std::deque<std::string>;

namespace {

class RewardQueueTest : public field_test::RewardFieldTest {
protected:
    void SetUp() override {
        RewardFieldTest::SetUp();
        queue.Initialize(nullptr, &store, bundle.get());
        // The subscription outlives a later Initialize; the tests that initialize the queue again
        // still count changes through it.
        queue.OnRewardQueueChanged.Add(this, [this] { ++changes; });
        coinsAtStart = wallet->CoinsCount();
    }
    int CoinsGained() { return wallet->CoinsCount() - coinsAtStart; }

    RewardQueueDataController queue;
    int changes = 0;
    int coinsAtStart = 0;
};

TEST_F(RewardQueueTest, ARewardListQueuesFieldObjectsAndCreditsTheRest) {
    // Even an empty list raises one change event.
    queue.AddRewardObjects({});
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(queue.ObjectRewardsQueue().empty());

    // Of the seven entries four are queued in their order, coins10 is credited with its row's 10,
    // and the empty and the unknown id are left out. The whole list raises a single change event,
    // hence 2 in total.
    queue.AddRewardObjects({"chest01", "coins10", "", "gone07", "booster01", "wood01", "box01"});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(queue.ObjectRewardsQueue(), (Queue{"chest01", "booster01", "wood01", "box01"}));
    EXPECT_EQ(CoinsGained(), 10);
    // The call takes no reason, so the one in the log is supplied by AddRewardObjects.
    EXPECT_TRUE(rt->logs().Contains("delta = '10' reason = 'GAME_NEW_LVL'"));
    EXPECT_TRUE(rt->logs().Contains("RewardQueueDataController -> AddRewardObjects -> No gone07 in test"));
}

TEST_F(RewardQueueTest, SingleRewardsQueueOrCreditByTheImmediateFlag) {
    // The flag matters for currency only. An immediate coins10 x2 credits 2 x 10 = 20 and raises
    // no event, while without the flag coins10 waits in the queue like an object. wood01 is queued
    // even when immediate, with one event for each copy.
    struct Case {
        std::string id;
        int count;
        bool immediate;
        Queue queued;
        int coins;
        int changes;
    };
    const Case cases[] = {
        {"wood01", 3, true, {"wood01", "wood01", "wood01"}, 0, 3},
        {"coins10", 1, false, {"coins10"}, 0, 1},
        {"coins10", 2, true, {}, 20, 0},
        {"wood01", 0, true, {}, 0, 0},
        {"wood01", -4, true, {}, 0, 0},
        {"", 2, true, {}, 0, 0},
        {"gone07", 2, true, {}, 0, 0},
    };
    for (const auto& c : cases) {
        // Initialize without a save empties the queue, so the cases do not affect each other. The
        // wallet keeps its coins, so its baseline is taken again.
        queue.Initialize(nullptr, &store, bundle.get());
        changes = 0;
        coinsAtStart = wallet->CoinsCount();
        // A count of 1 goes through the overload without a count, so the table covers both.
        if (c.count == 1)
            queue.AddRewardObject(c.id, c.immediate, ERewardsReason::chain_of_collection);
        else
            queue.AddRewardObject(c.id, c.count, c.immediate, ERewardsReason::liveops_rewards);
        EXPECT_EQ(queue.ObjectRewardsQueue(), c.queued) << c.id << " x" << c.count;
        EXPECT_EQ(CoinsGained(), c.coins) << c.id << " x" << c.count;
        EXPECT_EQ(changes, c.changes) << c.id << " x" << c.count;
    }
    // Unlike the list call, these calls leave no log line for an unknown id, nor for an empty id
    // or a count below one.
    EXPECT_FALSE(rt->logs().Contains("RewardQueueDataController"));
}

TEST_F(RewardQueueTest, CurrencyCountsIgnoreTheRowsOwnCount) {
    // The row's own count is 10, yet exactly 50 is credited, not 50 x 10.
    queue.AddCurrencyCount(RowOf("coins10"), 50, ERewardsReason::shop_special_offer);
    EXPECT_EQ(CoinsGained(), 50);
    EXPECT_TRUE(rt->logs().Contains("delta = '50' reason = 'shop_special_offer'"));
    // A row that is not currency, or no row at all, is ignored: it is neither queued nor reported
    // as a change.
    queue.AddCurrencyCount(RowOf("wood01"), 50, ERewardsReason::shop_special_offer);
    queue.AddCurrencyCount(nullptr, 50, ERewardsReason::shop_special_offer);
    EXPECT_TRUE(queue.ObjectRewardsQueue().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(RewardQueueTest, AHugeRepeatCountIsClamped) {
    // The count is cut to 1000 before anything is queued, which bounds the queue's size, and the
    // cut is logged.
    queue.AddRewardObject("wood01", INT_MAX, false, ERewardsReason::liveops_rewards);
    EXPECT_EQ(queue.ObjectRewardsQueue().size(), 1000u);
    EXPECT_TRUE(rt->logs().Contains("repeat count '2147483647' clamped to '1000'"));
}

TEST_F(RewardQueueTest, ASavedQueuePlacesFrontFirstAndSavesTheRest) {
    RewardQueueSaveModel saved = RewardQueueSaveModel::FromJson(nlohmann::json::parse(R"({"objs":["toolbox01","wood02"]})"));
    queue.Initialize(&saved, &store, bundle.get());
    // The listener was already subscribed, so this shows that loading a save raises no change
    // event.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(queue.ObjectRewardsQueue().front(), "toolbox01");

    std::vector<game::FieldObjectCell*> added;
    // Collects the raw pointers, to check that the store announces the very cell that the call
    // hands back.
    store.OnAddObject.Add(this, [&](game::FieldObjectCell* c) { added.push_back(c); });
    game::GameFieldDataController::CellPtr cell;
    ASSERT_TRUE(queue.TryPutRewardOnField(cell));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Id, "toolbox01");
    EXPECT_EQ(cell->ObtainType(), game::EObtainType::reward);
    EXPECT_EQ(added, std::vector<game::FieldObjectCell*>{cell.get()});
    // Placing the reward also counts as opening level 1 of the toolbox chain.
    EXPECT_EQ(store.GetMaxOpenedObject("toolbox"), 1);
    EXPECT_EQ(changes, 1);
    auto lootbox = Events("lootbox_action");
    ASSERT_EQ(lootbox.size(), 1u);
    EXPECT_EQ(Param(*lootbox[0], "action"), "placing");
    EXPECT_EQ(Param(*lootbox[0], "source"), "reward");

    // The placed object has left the queue, so only the second id is saved. A null controller
    // still writes the key, with an empty list.
    EXPECT_EQ(RewardQueueSaveModel(&queue).ToJson().dump(), R"({"objs":["wood02"]})");
    EXPECT_EQ(RewardQueueSaveModel(nullptr).ToJson().dump(), R"({"objs":[]})");
}

TEST_F(RewardQueueTest, PlacingABoosterReportsItsNeighbours) {
    queue.AddRewardObject("booster01", false, ERewardsReason::DEV);
    game::GameFieldDataController::CellPtr cell;
    ASSERT_TRUE(queue.TryPutRewardOnField(cell));
    auto booster = Events("booster_action");
    ASSERT_EQ(booster.size(), 1u);
    EXPECT_EQ(Param(*booster[0], "action"), "placing");
    // The expected number is worked out by the store for the placed cell, so the test does not fix
    // it. It is turned into text because Param returns text.
    EXPECT_EQ(Param(*booster[0], "neighbors"), std::to_string(store.CountBoosterAcceleratorGens(*cell)));
    EXPECT_TRUE(Events("lootbox_action").empty());
}

TEST_F(RewardQueueTest, AFullFieldOrAnEmptyQueuePlacesNothing) {
    // Starts as a real cell, so the null check below proves that a failed call clears the output.
    game::GameFieldDataController::CellPtr cell = Make("wood01");
    EXPECT_FALSE(queue.TryPutRewardOnField(cell));
    EXPECT_EQ(cell, nullptr);

    queue.AddRewardObjects({"wood01", "wood02"});
    // Queuing the two rewards raised an event of its own, which must not count below.
    changes = 0;
    FillField(game::FieldSize::Slots);
    EXPECT_FALSE(queue.TryPutRewardOnField(cell));
    EXPECT_EQ(cell, nullptr);
    // A full field costs nothing: both rewards stay queued in order and can be placed later.
    EXPECT_EQ(queue.ObjectRewardsQueue(), (Queue{"wood01", "wood02"}));
    EXPECT_EQ(changes, 0);
}

TEST_F(RewardQueueTest, AFrontIdTheConfigurationLostIsDroppedSoTheQueueMovesOn) {
    RewardQueueSaveModel saved;
    // Initialize keeps all three ids as they are. The unusable ones are dropped only on placement,
    // and a single call skips both to reach wood02.
    saved.ObjectsIds = std::vector<std::string>{"gone07", "", "wood02"};
    queue.Initialize(&saved, &store, bundle.get());
    EXPECT_EQ(queue.ObjectRewardsQueue().size(), 3u);
    game::GameFieldDataController::CellPtr cell;
    ASSERT_TRUE(queue.TryPutRewardOnField(cell));
    EXPECT_EQ(cell->Id, "wood02");
    EXPECT_TRUE(queue.ObjectRewardsQueue().empty());
    EXPECT_TRUE(rt->logs().Contains("RewardQueueDataController -> TryPutRewardOnField -> unknown object 'gone07' dropped"));

    saved.ObjectsIds = std::vector<std::string>{"gone07"};
    queue.Initialize(&saved, &store, bundle.get());
    changes = 0;
    EXPECT_FALSE(queue.TryPutRewardOnField(cell));
    EXPECT_TRUE(queue.ObjectRewardsQueue().empty());
    // Nothing was placed, but the queue did shrink, so its listeners are told once.
    EXPECT_EQ(changes, 1);
}

TEST_F(RewardQueueTest, TheSaveRecordReadsSoundIdsOnly) {
    // The flag tells a list that is absent from one that is there. A missing key, null, a string
    // and a root that is no object all count as absent. In a real list the number 3 is skipped,
    // while the order and the second "a" are kept.
    struct Case {
        const char* json;
        bool present;
        std::vector<std::string> ids;
    };
    for (const Case& c : {Case{R"({})", false, {}}, Case{R"({"objs":null})", false, {}},
                          Case{R"({"objs":"x"})", false, {}}, Case{R"([1])", false, {}},
                          Case{R"({"objs":["a",3,"b","a"]})", true, {"a", "b", "a"}}}) {
        auto m = RewardQueueSaveModel::FromJson(nlohmann::json::parse(c.json));
        EXPECT_EQ(m.ObjectsIds.has_value(), c.present) << c.json;
        if (m.ObjectsIds) {
            EXPECT_EQ(*m.ObjectsIds, c.ids) << c.json;
        }
    }
}

}  // namespace
