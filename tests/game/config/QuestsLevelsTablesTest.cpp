/*
 * Covers the smaller balance tables: quests and side quests, the experience ladder, field cells,
 * backpack prices, shop offers, chain album rewards and tween timings. The tables are mostly built
 * from rows in memory, so each case shows its whole input. Cases that use plain TEST need no
 * runtime; those on TablesTest run inside one. Offers and album rewards also depend on an
 * ObjectsConfig, which supplies item types and chain lengths.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/config/BackpackConfig.h"
#include "game/config/ChainAlbumConfig.h"
#include "game/config/InitialFieldStateObjectModel.h"
#include "game/config/LevelsConfig.h"
#include "game/config/ObjectsConfig.h"
#include "game/config/QuestsConfig.h"
#include "game/config/ShopOffersConfig.h"
#include "game/config/SideQuestConfig.h"
#include "game/config/TweenVariablesConfig.h"
#include "support/TestRuntime.h"

using namespace game;

namespace {

// One helper serves both main and side quests, because the two models share the names Id,
// Condition1 and Condition2.
template <class Q>
Q Quest(const std::string& id, const std::string& c1 = "", const std::string& c2 = "") {
    Q q;
    q.Id = id;
    q.Condition1 = c1;
    q.Condition2 = c2;
    return q;
}

// The three numbers form the key that GetQuest searches by, in the same order: location, slot,
// state.
QuestItemModel Slot(const std::string& id, int loc, int slot, int state) {
    auto q = Quest<QuestItemModel>(id);
    q.LocationId = loc;
    q.UpgradeObjectId = slot;
    q.UpgradeObjectLvl = state;
    return q;
}

TEST(QuestsConfigTest, LookupsAnswerTheFirstMatchInTableOrder) {
    // q1 and q2 share the key 1, 2, 0, so the earlier row answers; q3 differs in its state alone.
    QuestsConfig quests({Slot("q1", 1, 2, 0), Slot("q2", 1, 2, 0), Slot("q3", 1, 2, 1)}, "bal");
    EXPECT_EQ(quests.GetQuest(1, 2, 0)->Id, "q1");
    EXPECT_EQ(quests.GetQuest(1, 2, 1)->Id, "q3");
    EXPECT_EQ(quests.GetQuest(2, 2, 0), nullptr);
    // Ids match by exact case.
    EXPECT_EQ(quests.GetQuest("Q1"), nullptr);
    EXPECT_TRUE(quests.Inited());
}

TEST(QuestsConfigTest, ConditionMarks) {
    // Main quests mark every condition that is no main quest; side quests mark those that are side quests.
    QuestsConfig mains({Quest<QuestItemModel>("m1"), Quest<QuestItemModel>("m2", "s1", "m1"),
                        Quest<QuestItemModel>("m3", "ghost")},
                       "bal");
    // m2 waits for s1, which is no main quest and gets marked, and for m1, which is one and does
    // not. The unknown "ghost" is marked too.
    auto& m = mains.QuestItemModels();
    EXPECT_TRUE(m[1].Condition1IsQuestSide);
    EXPECT_FALSE(m[1].Condition2IsQuestSide);
    EXPECT_TRUE(m[2].Condition1IsQuestSide);
    EXPECT_FALSE(m[0].Condition1IsQuestSide);

    SideQuestConfig sides({Quest<SideQuestModel>("s1"), Quest<SideQuestModel>("s2", "s1", "m1"),
                           Quest<SideQuestModel>("s3", "ghost")});
    // Here "ghost" stays unmarked: the side table marks what it finds, while the main table marks
    // what it does not find. An unknown id therefore gets opposite marks in the two tables.
    auto& s = sides.Quests();
    EXPECT_TRUE(s[1].Condition1IsQuestSide);
    EXPECT_FALSE(s[1].Condition2IsQuestSide);
    EXPECT_FALSE(s[2].Condition1IsQuestSide);
    EXPECT_FALSE(sides.Inited());
    EXPECT_EQ(sides.GetQuest("s2")->QuestType(), EQuestType::Side);
}

// Each row's number is the experience needed on top of the previous level, not a running total:
// level 2 starts at 100 and level 3 at 100 + 150 = 250.
LevelsConfig Ladder() {
    std::vector<LevelItemModel> rows(3);
    rows[0] = {1, 0, "", "", "", {"r1"}};
    rows[1] = {2, 100, "", "", "", {"r2"}};
    rows[2] = {3, 150, "", "", "", {"r3"}};
    return LevelsConfig(rows, "bal");
}

TEST(LevelsConfigTest, LadderArithmetic) {
    auto levels = Ladder();
    struct Case {
        int exp, level;
        const char* reward;
    };
    for (auto c : {Case{0, 1, "r2"}, Case{99, 1, "r2"}, Case{100, 2, "r3"}, Case{249, 2, "r3"},
                   Case{250, 3, nullptr}, Case{100000, 3, nullptr}}) {
        EXPECT_EQ(levels.GetLevelByExp(c.exp), c.level) << c.exp;
        // The reward is that of the level being worked towards, so level 1 answers r2. At the last
        // level there is none and the result is null.
        auto* rewards = levels.GetRewardForCurrentLevel(c.exp);
        if (c.reward) {
            ASSERT_NE(rewards, nullptr) << c.exp;
            EXPECT_EQ(rewards->front(), c.reward);
        } else {
            EXPECT_EQ(rewards, nullptr) << c.exp;
        }
    }
    // The pair holds the total at which the level starts and the span up to the next one, not a
    // start and an end.
    EXPECT_EQ(levels.GetExpRangeByLevel(1), std::make_pair(0, 100));
    EXPECT_EQ(levels.GetExpRangeByLevel(2), std::make_pair(100, 150));
    // The last level has no following row: a span of 0, never a division by a missing row.
    EXPECT_EQ(levels.GetExpRangeByLevel(3), std::make_pair(250, 0));
    EXPECT_EQ(levels.GetExpRangeByLevel(7), std::make_pair(0, 0));
    // 120 falls in level 2, which starts at 100 and spans 150. At the last level this call gives 0
    // and 0, whereas GetExpRangeByLevel(3) still reports the start of 250.
    EXPECT_EQ(levels.GetExpTillNextLevel(120), std::make_pair(100, 150));
    EXPECT_EQ(levels.GetExpTillNextLevel(250), std::make_pair(0, 0));
}

TEST(InitialFieldTest, SlotIsColumnPlusSevenRows) {
    InitialFieldStateObjectModel cell;
    cell.XPos = 3;
    cell.YPos = 2;
    // 3 + 2 * 7 = 17, with both positions counted from 0.
    EXPECT_EQ(cell.Slot(), 17);
}

TEST(BackpackConfigTest, PricesBetweenTheFreeCellsAndTheMaximum) {
    BackpackConfig backpack({{9, 100}, {10, 200}, {11, 300}});
    // The free cells are those before the first priced one: 9 - 1 = 8. The last priced number, 11,
    // is the maximum, and numbers outside 9 to 11 have no price.
    EXPECT_EQ(backpack.DefaultCapacity(), 8);
    EXPECT_EQ(backpack.MaxCapacity(), 11);
    EXPECT_EQ(backpack.GetPriceForNumber(10), 200);
    EXPECT_EQ(backpack.GetPriceForNumber(8), std::nullopt);
    EXPECT_EQ(backpack.GetPriceForNumber(12), std::nullopt);
    // A capacity stored before the free cells grew counts as the free cells.
    EXPECT_EQ(backpack.NormalizeCapacity(5), 8);
    EXPECT_EQ(backpack.NormalizeCapacity(10), 10);
    // Cell numbers must rise by exactly one; a gap or a falling order is refused at construction,
    // so lookups can rely on an unbroken range.
    EXPECT_THROW(BackpackConfig({{9, 100}, {11, 300}}), std::invalid_argument);
    EXPECT_THROW(BackpackConfig({{10, 100}, {9, 300}}), std::invalid_argument);
}

class TablesTest : public testing_support::RuntimeTest {};

TEST_F(TablesTest, OffersByIdsKeepTheAskedOrder) {
    std::vector<ShopSpecialOfferItemModel> offers(2);
    offers[0].Id = 1;
    offers[1].Id = 3;
    offers[1].Items = {"x1", "nope"};
    ObjectItemModel x1;
    x1.Id = "x1";
    x1.Type = "x";
    ObjectsConfig objects({x1}, {}, "default");
    ShopSpecialOfferConfig config(offers, &objects);
    // The unknown id 99 is skipped without leaving a null in the result.
    auto found = config.OffersByIds({3, 99, 1});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->Id, 3);
    EXPECT_EQ(found[1]->Id, 1);
    // An item without a row gets an empty type, which keeps ItemTypes in step with Items by index.
    EXPECT_EQ(config.OfferById(3)->ItemTypes, (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(config.OfferById(99), nullptr);
}

TEST_F(TablesTest, ChainAlbumRewards) {
    std::vector<ObjectItemModel> rows;
    for (int l = 1; l <= 3; ++l) {
        ObjectItemModel r;
        r.Id = "p" + std::to_string(l);
        r.Type = "p";
        r.ChainLevel = l;
        rows.push_back(r);
    }
    ObjectsConfig objects(rows, {}, "default");
    ChainCollectionModel theme;
    theme.ChainsArray = {"p", "ghost"};
    ChainAlbumConfig album({theme});
    EXPECT_TRUE(album.HaveTypeInChainCollection("p"));
    EXPECT_FALSE(album.HaveTypeInChainCollection("P"));
    std::map<std::string, int> opened{{"p", 3}};
    std::set<std::string> taken;
    // Both callbacks capture by reference, so later changes to opened and taken are seen without
    // building them again.
    auto maxOpened = [&](const std::string& t) { return opened.count(t) ? opened[t] : 0; };
    auto gotReward = [&](const std::string& t) { return taken.count(t) != 0; };
    // The chain "p" ends at level 3 and 3 is opened, so its reward is due until it is marked as
    // taken.
    EXPECT_TRUE(album.AnyChainCanBeRewarded(objects, maxOpened, gotReward));
    taken.insert("p");
    EXPECT_FALSE(album.AnyChainCanBeRewarded(objects, maxOpened, gotReward));
    // A theme chain unknown to the table is an empty group: last level 1.
    opened["ghost"] = 1;
    EXPECT_TRUE(album.AnyChainCanBeRewarded(objects, maxOpened, gotReward));
}

TEST_F(TablesTest, TweenTimings) {
    TweenVariablesConfig defaults;
    EXPECT_FLOAT_EQ(defaults.RewardMaxFlyInQueueTimeAndDelay(), 0.7f);
    EXPECT_EQ(defaults.RewardFlyInQueueXEase, engine::Ease::InCirc);
    EXPECT_EQ(defaults.GameEventAppearTo1Ease, engine::Ease::OutSine);

    TweenVariablesConfig loaded;
    std::string error;
    // The nested braces form a JSON object, since each inner list is a pair that starts with a
    // string.
    ASSERT_TRUE(loaded.FromJson({{"RewardFlyYTime", 0.9}, {"MergeToBigEase", "OutBack"},
                                 {"PassiveHintRepeatesDelays", {3, 5}}, {"PassiveHintRepeatesDelaysCount", {4, -1}}},
                                error));
    EXPECT_FLOAT_EQ(loaded.RewardMaxFlyTime(), 0.9f);
    EXPECT_EQ(loaded.MergeToBigEase, engine::Ease::OutBack);
    EXPECT_EQ(loaded.PassiveHintRepeatesDelaysCount, (std::vector<int32_t>{4, -1}));
    // Keys absent from the JSON keep their defaults.
    EXPECT_FLOAT_EQ(loaded.ClickDuration, 0.6f);

    TweenVariablesConfig bad;
    EXPECT_FALSE(bad.FromJson({{"ClickDuration", "slow"}}, error));
    // The error names the offending key, so a bad value can be traced.
    EXPECT_NE(error.find("ClickDuration"), std::string::npos);
}

TEST_F(TablesTest, ShippedTimingsLoad) {
    auto* tweens = TweenVariablesConfig::Instance();
    ASSERT_NE(tweens, nullptr);
    // The two lists are read side by side by index and must keep the same length; the final count
    // has to be -1.
    EXPECT_EQ(tweens->PassiveHintRepeatesDelays.size(), tweens->PassiveHintRepeatesDelaysCount.size());
    EXPECT_FALSE(tweens->PassiveHintRepeatesDelays.empty());
    EXPECT_EQ(tweens->PassiveHintRepeatesDelaysCount.back(), -1);
}

}  // namespace
