/*
 * Exercises a table of mergeable objects: grouping rows into chains by type, finding the next
 * level, deciding merges, handing out queued ids and picking an item for sale. The fixture builds
 * two tables, balance and fallback, and links them so that a lookup that misses in the first
 * continues in the second. Most answers come from the rows alone, but the queue position lives in
 * the preferences and the "No such group" message depends on a global developer check. RuntimeTest
 * supplies the preferences and the log that the cases inspect.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/config/ConfigServices.h"
#include "game/config/ObjectsConfig.h"
#include "game/core/PrefsManager.h"
#include "support/TestRuntime.h"

using game::ObjectItemModel;
using game::ObjectMergeState;
using game::ObjectsConfig;

namespace {

// Fills just the three fields that place a row in a chain; prices, icon and inventory item keep
// their defaults until a case sets them.
ObjectItemModel Row(const std::string& id, const std::string& type, int level) {
    ObjectItemModel r;
    r.Id = id;
    r.Type = type;
    r.ChainLevel = level;
    return r;
}

class ObjectsConfigTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Rows out of level order: the group sorts them.
        std::vector<ObjectItemModel> rows{Row("a3", "a", 3), Row("a1", "a", 1), Row("a2", "a", 2), Row("a5", "a", 5),
                                          Row("a4", "a", 4), Row("b1", "b", 1)};
        // boost1 needs boost2 as its next level, otherwise the booster case could not tell a
        // running booster from a chain that has ended.
        ObjectItemModel booster = Row("boost1", "boost", 1);
        booster.InventoryItem = game::EInventoryItem::BOOSTER_ACCEL;
        rows.push_back(booster);
        rows.push_back(Row("boost2", "boost", 2));
        game::GenQueueModel queue;
        queue.Type = "gen";
        queue.ObjectsArray = {"a1", "b1"};
        balance = std::make_unique<ObjectsConfig>(rows, std::vector{queue}, "bal");
        // Type "a" exists in both tables on purpose: a1x would show up in the group if the two
        // were merged instead of the first one winning.
        fallback = std::make_unique<ObjectsConfig>(std::vector{Row("c1", "c", 1), Row("c2", "c", 2), Row("a1x", "a", 1)},
                                                   std::vector<game::GenQueueModel>{}, "default");
        balance->SetupFallbackConfig(fallback.get());
        // The fallback table points at itself, so a lookup that misses there has to stop and not
        // follow the link again.
        fallback->SetupFallbackConfig(fallback.get());
    }
    // The pointer is dereferenced unchecked, so pass an id that one of the two tables holds.
    const ObjectItemModel& Get(const std::string& id) { return *balance->GetObjectItemById(id); }
    // The state refers to the row inside the table and does not own it, so it must not outlive the
    // fixture's tables.
    ObjectMergeState State(const std::string& id) { return ObjectMergeState{&Get(id)}; }

    std::unique_ptr<ObjectsConfig> balance, fallback;
};

TEST_F(ObjectsConfigTest, ChainNextObjectAndLastLevel) {
    const ObjectItemModel* next = nullptr;
    // The result comes back through next; at the end of the chain the call returns false and sets
    // next to null.
    ASSERT_TRUE(balance->GetNextLevelObject(Get("a3"), next));
    EXPECT_EQ(next->Id, "a4");
    EXPECT_FALSE(balance->GetNextLevelObject(Get("a5"), next));
    EXPECT_EQ(next, nullptr);
    EXPECT_TRUE(balance->IsMaxLevel(Get("a5")));
    EXPECT_FALSE(balance->IsMaxLevel(Get("a4")));
    EXPECT_EQ(balance->GetAllObjectsTypes(), (std::vector<std::string>{"a", "b", "boost"}));
    auto& items = balance->GetObjectGroup("a").ObjectItems();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items.front()->Id, "a1");
}

TEST_F(ObjectsConfigTest, TypesAndIdsMissingHereComeFromTheFallback) {
    EXPECT_EQ(balance->GetObjectGroup("c").LastItemLevel(), 2);
    EXPECT_EQ(Get("c1").Type, "c");
    const ObjectItemModel* next = nullptr;
    // The whole step runs through balance although chain "c" is held by fallback, so the next
    // level is found in the same place as the row.
    ASSERT_TRUE(balance->GetNextLevelObject(Get("c1"), next));
    EXPECT_EQ(next->Id, "c2");
    EXPECT_TRUE(balance->IsMaxLevel(Get("c2")));
    // This table's own group wins over the fallback's of the same type.
    EXPECT_EQ(balance->GetObjectGroup("a").ObjectItems().size(), 5u);
    // The queue map holds this table's queues only.
    int index = -1;
    EXPECT_EQ(fallback->GetNextGenObjectByType("gen", index), nullptr);
}

TEST_F(ObjectsConfigTest, UnknownTypesAndIdsAnswerHarmlessValues) {
    // An unknown type yields an empty group instead of a null, so callers can use the reference
    // without a check. Its last level is 1, not 0.
    auto& group = balance->GetObjectGroup("zzz");
    EXPECT_TRUE(group.ObjectItems().empty());
    EXPECT_EQ(group.LastItemLevel(), 1);
    EXPECT_FALSE(rt->logs().Contains("No such group"));
    // The first request above left no message; the same request is logged once the provider
    // reports a developer.
    game::ConfigServices::SetIsDevUserProvider([] { return true; });
    balance->GetObjectGroup("zzz");
    EXPECT_TRUE(rt->logs().Contains("ObjectsConfig -> GetObjectByGroups -> No such group 'zzz' config-'bal'"));

    EXPECT_EQ(balance->GetObjectItemById("nope"), nullptr);
    EXPECT_TRUE(rt->logs().Contains("ObjectsConfig > GetObjectItemById > cant find object by 'nope'"));
    ObjectItemModel stray = Row("x", "zzz", 2);
    EXPECT_FALSE(balance->IsMaxLevel(stray));
    EXPECT_TRUE(rt->logs().Contains("ObjectsConfig -> IsMaxLevel -> not have such type in dict 'zzz' config-'bal'"));
    // Starts non-null so that the check below proves a failed call clears it.
    const ObjectItemModel* next = &stray;
    EXPECT_FALSE(balance->GetNextLevelObject(stray, next));
    EXPECT_EQ(next, nullptr);
    EXPECT_TRUE(rt->logs().Contains("ObjectsConfig -> GetNextLevelObject -> not have such type in dict 'zzz'"));
}

TEST_F(ObjectsConfigTest, FirstRowOfADuplicatedIdWins) {
    ObjectsConfig twice({Row("d", "x", 1), Row("d", "y", 1)}, {}, "t");
    EXPECT_EQ(twice.GetObjectItemById("d")->Type, "x");
}

// A merge needs the same type and level, a next level to grow into, and a dragged object that is
// active, available and outside a bubble. The target may be locked as long as it is available.
TEST_F(ObjectsConfigTest, MergeRule) {
    struct Case {
        const char* name;
        std::function<void(ObjectMergeState& target, ObjectMergeState& dragged)> setup;
        bool merges;
    };
    const Case cases[] = {
        {"equal objects", [](auto&, auto&) {}, true},
        {"locked but available target", [](auto& t, auto&) { t.Active = false; }, true},
        {"target out of reach", [](auto& t, auto&) { t.Available = false; }, false},
        {"target in a bubble", [](auto& t, auto&) { t.IsBubble = true; }, false},
        {"dragged locked", [](auto&, auto& d) { d.Active = false; }, false},
        {"dragged in a bubble", [](auto&, auto& d) { d.IsBubble = true; }, false},
        {"dragged out of reach", [](auto&, auto& d) { d.Available = false; }, false},
    };
    for (auto& c : cases) {
        // Both states are rebuilt for each case because setup changes them in place.
        auto target = State("a2"), dragged = State("a2");
        c.setup(target, dragged);
        EXPECT_EQ(balance->CanBeMerged(target, &dragged), c.merges) << c.name;
    }
    auto a2 = State("a2"), a3 = State("a3"), b1 = State("b1"), a1 = State("a1"), a5 = State("a5");
    EXPECT_FALSE(balance->CanBeMerged(a2, nullptr));
    EXPECT_FALSE(balance->CanBeMerged(a2, &a3));
    EXPECT_FALSE(balance->CanBeMerged(a1, &b1));
    // Equal objects, but a5 is the last level of its chain and has nothing to become.
    EXPECT_FALSE(balance->CanBeMerged(a5, &a5));
}

TEST_F(ObjectsConfigTest, RunningBoosterNeitherMergesNorReceives) {
    auto idle = State("boost1"), running = State("boost1");
    // Time left on the reload is what marks the booster as running; either side running blocks the
    // merge.
    running.ReloadingLeftTime = 3;
    EXPECT_TRUE(balance->CanBeMerged(idle, &idle));
    EXPECT_FALSE(balance->CanBeMerged(running, &idle));
    EXPECT_FALSE(balance->CanBeMerged(idle, &running));
}

TEST_F(ObjectsConfigTest, QueueHandsOutItsIdsThenGeneratorsDraw) {
    int index = -1;
    std::vector<std::string> handed;
    for (int i = 0; i < 4; ++i) {
        // Reading does not advance the queue, IncGenObjectByType does. With two ids queued,
        // positions 0 and 1 give a1 and b1, while 2 and 3 give null, which tells the caller to
        // draw.
        const std::string* id = balance->GetNextGenObjectByType("gen", index);
        EXPECT_EQ(index, i);
        handed.push_back(id ? *id : "<draw>");
        balance->IncGenObjectByType("gen");
    }
    EXPECT_EQ(handed, (std::vector<std::string>{"a1", "b1", "<draw>", "<draw>"}));
    // The counter is a global preference of the type and keeps growing.
    EXPECT_EQ(game::PrefsManager::GetInt(game::EPrefsKey::gen_array_used, "gen", 0), 4);
    EXPECT_EQ(balance->GetNextGenObjectByType("other", index), nullptr);
}

TEST_F(ObjectsConfigTest, SalePick) {
    EXPECT_EQ(balance->GetObjectGroup("a").GetRandomObjectForSale(), "");
    EXPECT_EQ(balance->GetObjectGroup("zzz").GetRandomObjectForSale(), "");
    ObjectItemModel cheap = Row("s1", "s", 1), plain = Row("s2", "s", 2);
    // Just one row has a price, which makes the random pick predictable. Groups without a priced
    // row, or without rows, answer an empty id.
    cheap.SalesCoinPrice = 10;
    ObjectsConfig shop({cheap, plain}, {}, "shop");
    EXPECT_EQ(shop.GetObjectGroup("s").GetRandomObjectForSale(), "s1");
}

TEST_F(ObjectsConfigTest, RowProperties) {
    ObjectItemModel r = Row("coins03", "coins", 3);
    EXPECT_EQ(r.IconPath(), "coins03");
    r.CustomIconPath = "bag";
    EXPECT_EQ(r.IconPath(), "bag");
    r.SalesCoinPrice = 40;
    // With both prices set, gems win: the item is GEM and the count 3, not 40.
    r.SalesGemPrice = 3;
    EXPECT_EQ(r.SalePriceInventoryitem(), game::EInventoryItem::GEM);
    EXPECT_EQ(r.SalePriceCount(), 3);
    r.InventoryItem = game::EInventoryItem::COINS;
    EXPECT_TRUE(r.CanBeObtained());
    r.InventoryItem = game::EInventoryItem::CHEST;
    EXPECT_FALSE(r.CanBeObtained());
    EXPECT_EQ(r.ItemLocName(), "coins03_name");
    EXPECT_EQ(r.GroupLocTitle(), "coins_title");
}

}  // namespace
