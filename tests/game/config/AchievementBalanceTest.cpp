/*
 * Checks how balance tables become usable tasks, rewards and conditions: rows are parsed from
 * JSON, incomplete ones dropped, and the rest queried by uid, kind or random draw. Most balance
 * tests load a small inline document into the fixture's own configs and then inspect the model or
 * call its queries. The language test uses the shared instance with its shipped data instead. The
 * tests at the end exercise the reward converter and reward merging without a runtime.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/config/BalanceConfigs.h"
#include "game/core/LocalizationManager.h"
#include "game/rewards/RewardsConverter.h"
#include "game/rewards/TaskConditionController.h"
#include "support/TestRuntime.h"

using namespace game;

namespace {

class AchievementBalanceTest : public testing_support::RuntimeTest {
protected:
    BalanceConfigs& Load(const nlohmann::json& doc) {
        std::string error;
        // A parse failure is recorded with its message but does not stop the test, so later checks
        // may fail as a result.
        EXPECT_TRUE(configs.FromJson(doc, error)) << error;
        return configs;
    }
    // The count is passed as text because the way that text is read decides whether a task is
    // active.
    static nlohmann::json Task(const std::string& uid, const std::string& kind, const std::string& family,
                               const std::string& group, const std::string& count, const std::string& reward = "r") {
        return {{"uid", uid}, {"id", kind}, {"type", family}, {"group_id", group}, {"count", count},
                {"reward_id", reward}, {"active", true}};
    }
    BalanceConfigs configs;
};

TEST_F(AchievementBalanceTest, DrawNeverTakesTwoTasksOfOneGroup) {
    // Tasks a and b share group g1, c is alone in g2, and d is of another type and so is not
    // eligible for a daily draw.
    Load({{"Tasks", {Task("a", "make_n_grades", "daily", "g1", "5"), Task("b", "spend_n_coins", "daily", "g1", "5"),
                     Task("c", "buy_coins", "daily", "g2", "1"), Task("d", "buy_coins", "achievement", "g3", "1")}}});
    // The draw is random, so one lucky round would prove little; the rule must hold in all fifty.
    for (int round = 0; round < 50; ++round) {
        // Three tasks are requested but only two groups exist, so two come back: c plus either a
        // or b.
        auto tasks = configs.GetRandomTasks(3, EAchievementType::daily, true);
        ASSERT_EQ(tasks.size(), 2u);
        std::set<std::string> groups;
        for (auto& t : tasks) groups.insert(t->GroupId());
        EXPECT_EQ(groups, (std::set<std::string>{"g1", "g2"}));
    }
}

TEST_F(AchievementBalanceTest, CountTextDecidesActivity) {
    // Every row carries an active flag of true, so any inactive result comes from the count text.
    Load({{"Tasks", {Task("empty", "buy_coins", "daily", "", ""), Task("zero", "buy_coins", "daily", "", "0"),
                     Task("junk", "buy_coins", "daily", "", "12x"), Task("ok", "buy_coins", "daily", "", "12")}}});
    auto& tasks = configs.Balance().Tasks;
    ASSERT_EQ(tasks.size(), 4u);
    // Empty text reads as -1 and text that is not wholly a number, such as 12x, reads as 0. Either
    // way the task is not positive and not active.
    EXPECT_EQ(tasks[0]->Count(), -1);
    EXPECT_FALSE(tasks[0]->Active());
    EXPECT_FALSE(tasks[1]->Active());
    EXPECT_EQ(tasks[2]->Count(), 0);
    EXPECT_TRUE(tasks[3]->Active());
    auto active = configs.GetTasks(EAchievementType::daily, true);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->UID(), "ok");
    // Passing false for the last argument lifts the activity filter, so all four rows are
    // returned.
    EXPECT_EQ(configs.GetTasks(EAchievementType::daily, false).size(), 4u);
}

TEST_F(AchievementBalanceTest, AchievementLevelIsThePositionAmongItsKind) {
    auto inactive = Task("l2", "make_n_grades", "achievement", "", "20");
    inactive["active"] = false;
    Load({{"Tasks", {Task("l1", "make_n_grades", "achievement", "", "10"), inactive,
                     Task("other", "spend_n_coins", "achievement", "", "5"),
                     Task("l3", "make_n_grades", "achievement", "", "30")}}});
    // Levels start at 0 and inactive rows still take up a position: l1 is 0, l2 is 1 and l3 is 2.
    // Skipping l2 would give l3 level 1.
    EXPECT_EQ(configs.GetAchievementTaskLevel(EAchievementTaskItem::make_n_grades, "l2"), 1);
    EXPECT_EQ(configs.GetAchievementTaskLevel(EAchievementTaskItem::make_n_grades, "l3"), 2);
    // The row exists but is of a different kind, so it has no position in this list.
    EXPECT_EQ(configs.GetAchievementTaskLevel(EAchievementTaskItem::make_n_grades, "other"), -1);
    // The second argument chooses whether the text is matched as a uid or as a kind name. The
    // third leaves out inactive rows, which is why l2 is found only when it is false.
    EXPECT_EQ(configs.GetAchievement("l2", true, true), nullptr);
    EXPECT_EQ(configs.GetAchievement("l2", true, false)->UID(), "l2");
    EXPECT_EQ(configs.GetAchievement("spend_n_coins", false, true)->UID(), "other");
    EXPECT_EQ(configs.GetAchievement("", false, false), nullptr);
}

TEST_F(AchievementBalanceTest, RewardsSharingAnIdAreDrawnEvenly) {
    auto bundle = [](const std::string& uid, const std::string& id) {
        return nlohmann::json{{"uid", uid}, {"id", id}, {"active", true}, {"style", 0}, {"COINS", 10}};
    };
    Load({{"Tasks", {Task("t", "buy_coins", "daily", "", "1", "shared")}},
          {"Rewards", {bundle("x", "shared"), bundle("y", "shared"), bundle("z", "shared"), bundle("w", "other")}}});
    std::map<std::string, int> seen;
    // The task names the reward id "shared", which three rows carry, so each call picks one of
    // them.
    for (int i = 0; i < 3000; ++i) seen[configs.GetReward(*configs.Balance().Tasks[0], true)->UID()]++;
    ASSERT_EQ(seen.size(), 3u);
    // An even draw gives about 1000 each with a standard deviation near 26. The limit of 850 is
    // almost six deviations lower, so chance alone should not fail it.
    for (auto& [uid, n] : seen) EXPECT_GT(n, 850) << uid;
    EXPECT_EQ(configs.GetReward("w", true, true)->RewardId(), "other");
    EXPECT_EQ(configs.GetReward("", false, true), nullptr);
}

TEST_F(AchievementBalanceTest, CheckDataDropsIncompleteRows) {
    // Dropped in turn: a task without a uid, one of unknown kind, and one whose type "Daily"
    // differs from "daily" in case. Only the last row is kept.
    Load({{"Tasks", {Task("", "buy_coins", "daily", "", "1"), Task("k", "no_such_kind", "daily", "", "1"),
                     Task("f", "buy_coins", "Daily", "", "1"), Task("good", "buy_coins", "daily", "", "1")}},
          {"Rewards", {{{"uid", "r1"}, {"id", "r"}, {"COINS", 0}, {"GEM", -1}},
                       {{"uid", "r2"}, {"id", "r"}, {"COINS", 5}, {"GEM", 0}},
                       {{"uid", ""}, {"id", "r"}, {"COINS", 5}}}},
          {"Conditions", {{{"uid", "c1"}, {"field", "LANGUAGE"}, {"relation", "EQUALS"}, {"value", "Russian"}},
                          {{"uid", "c2"}, {"field", "NONE"}, {"relation", "EQUALS"}},
                          {{"uid", "c3"}, {"field", "LANGUAGE"}, {"relation", 0}}}}});
    auto& b = configs.Balance();
    ASSERT_EQ(b.Tasks.size(), 1u);
    EXPECT_EQ(b.Tasks[0]->UID(), "good");
    ASSERT_EQ(b.Rewards.size(), 1u);
    EXPECT_EQ(b.Rewards[0]->UID(), "r2");
    EXPECT_EQ(b.Rewards[0]->RewardItems.size(), 1u);
    ASSERT_EQ(b.Conditions.size(), 1u);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "incomplete rows dropped"));
}

TEST_F(AchievementBalanceTest, LostRowsOfAnOlderBalance) {
    BalanceModel older, newer;
    older.Tasks = {std::make_shared<AchievementTaskModel>(), std::make_shared<AchievementTaskModel>()};
    older.Tasks[0]->_uid = "t1";
    older.Tasks[1]->_uid = "t2";
    // The newer balance shares the t2 row and lacks t1, so t1 is the one lost.
    newer.Tasks = {older.Tasks[1]};
    std::optional<std::string> problems;
    EXPECT_FALSE(newer.CheckLostItems(&older, problems));
    EXPECT_EQ(problems, "AchievementTaskModel: t1");
    EXPECT_TRUE(rt->logs().Contains("BalanceModel -> CheckLostItems -> problems = 'AchievementTaskModel: t1'"));
    // Only losses count: going the other way, t1 is an extra row and not a problem.
    EXPECT_TRUE(older.CheckLostItems(&newer, problems));
    EXPECT_TRUE(newer.CheckLostItems(nullptr, problems));
    // A successful check also clears the problem text left by an earlier failed one.
    EXPECT_FALSE(problems.has_value());
    EXPECT_TRUE(older.CheckLostItems(&older, problems));
}

TEST_F(AchievementBalanceTest, LanguageConditionFiltersTasks) {
    // Uses the shared instance and its shipped tables, not the configs member of the fixture.
    auto* shipped = BalanceConfigs::Instance();
    ASSERT_NE(shipped, nullptr);
    // True when at least one active daily task that passed the filters carries a condition id. The
    // tasks are fetched anew on each call, so a language change takes effect.
    auto conditional = [&] {
        for (auto& t : shipped->GetTasks(EAchievementType::daily, true))
            if (t->ConditionId()) return true;
        return false;
    };
    LocalizationManager::SetCurrentLanguage(ELanguage::English);
    EXPECT_FALSE(conditional());
    LocalizationManager::SetCurrentLanguage(ELanguage::Russian);
    EXPECT_TRUE(conditional());
    // A condition id naming no row lets the task through.
    AchievementTaskModel orphan;
    orphan._conditionId = "nope";
    EXPECT_TRUE(TaskConditionController::IsValid(&orphan));
    // A condition with no relation has nothing to compare, so it passes whatever the language.
    MTaskConditionItem other{"u", "", ETaskConditionField::LANGUAGE, ETaskConditionRelation::NONE, "x"};
    EXPECT_TRUE(TaskConditionController::IsValid(other));
}

TEST(RewardsConverterTest, KindsByNameInAnyCaseInKindOrder) {
    // The ordered parser keeps "coins" ahead of "Coins", and the first spelling wins with 7. A
    // parser that sorts keys would put the capital first. The bare 5 is not an object and is
    // skipped, leaving two rewards.
    auto list = RewardsConverter::Read(nlohmann::ordered_json::parse(
        R"([{"uid": "a", "id": "r", "active": true, "style": "MAGICAL", "EXP": 3, "coins": 7, "Coins": 9},
            5, {"uid": "b", "id": "r", "style": 2}])"));
    ASSERT_EQ(list.size(), 2u);
    auto& items = list[0]->RewardItems;
    ASSERT_EQ(items.size(), 2u);
    // Items follow the order of the kinds, so COINS comes first although EXP is written first.
    EXPECT_EQ(items[0]->EntityType(), EInventoryItem::COINS);
    EXPECT_EQ(items[0]->EntityCount(), 7);
    EXPECT_EQ(items[1]->EntityType(), EInventoryItem::EXP);
    EXPECT_EQ(list[0]->Style(), EChestStyle::MAGICAL);
    EXPECT_TRUE(list[0]->Active());
    EXPECT_TRUE(list[1]->RewardItems.empty());
    // A style may be given by number as well as by name; 2 reads as BLUE.
    EXPECT_EQ(list[1]->Style(), EChestStyle::BLUE);
    EXPECT_TRUE(RewardsConverter::Read(nlohmann::json::object()).empty());
    // A wrong container gives an empty list, but an amount that is not a number throws.
    EXPECT_THROW(RewardsConverter::Read(nlohmann::json::parse(R"([{"uid": "a", "GEM": "x"}])")), std::exception);
}

TEST(RewardModelTest, MergeAndCounts) {
    RewardModel a("a", "r", EChestStyle::GOLD, std::map<EInventoryItem, int>{{EInventoryItem::COINS, 10}});
    RewardModel b("b", "r", EChestStyle::GOLD,
                  std::vector{std::make_shared<RewardItem>(EInventoryItem::COINS, 5),
                              std::make_shared<RewardItem>(EInventoryItem::GEM, 2)});
    b.RealCoins = 40;
    a.AddRewardItems(b);
    // The real coins of b count in place of its 5 COINS, so the sum is 10 + 40 = 50 and not 15 or
    // 55.
    EXPECT_EQ(a.GetRewardCount(EInventoryItem::COINS), 50);
    // a had no GEM entry, so merging has to add the kind and not just raise existing amounts.
    EXPECT_EQ(a.GetRewardCount(EInventoryItem::GEM), 2);
    EXPECT_TRUE(a.HaveInvemntoryItem(EInventoryItem::GEM));
    EXPECT_FALSE(a.HaveInvemntoryItem(EInventoryItem::ENERGY));
}

}  // namespace
