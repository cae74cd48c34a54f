/*
 * Checks daily tasks and achievement ladders from the drawing of a set to the claim of its reward.
 * Each test gets a small balance written into its own asset folder and a clock fixed at noon on 14
 * March 2026, turns the feature on through a pref, and then moves progress by logging app events.
 * The fixture records the events raised, so tests can check which completions were posted and in
 * what order. Tests of saved data must write the record before the feature is turned on, because
 * that is when it is read.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/prefs/IPrefsStore.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/config/BalanceConfigs.h"
#include "game/rewards/AchievementTaskItem.h"
#include "game/rewards/AchievementsController.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/UIBaseTaskItem.h"
#include "game/rewards/DailyTasksSaveModel.h"
#include "support/TestRuntime.h"

using game::AchievementsController;
using game::EAppEvent;
using game::EPrefsKey;
using game::PrefsManager;

namespace {

// The parts must form a real date, since the optional result is dereferenced unchecked.
engine::DateTime Local(int y, int mo, int d, int h, int mi) {
    return *engine::DateTime::FromCivil(y, mo, d, h, mi, 0, 0, engine::DateTimeKind::Local);
}

// The target is written as text, and a row without a group gets its own uid as the group.
nlohmann::json Row(const std::string& uid, const std::string& kind, const std::string& family, int count,
                   const std::string& reward, const std::string& group = "") {
    return {{"uid", uid}, {"id", kind}, {"type", family}, {"group_id", group.empty() ? uid : group},
            {"count", std::to_string(count)}, {"reward_id", reward}, {"active", true}};
}

// The uid names one bundle, while the id is what a row's reward_id promises. A row can therefore
// promise an id for which no active bundle exists.
nlohmann::json Reward(const std::string& uid, const std::string& id, int coins, bool active = true) {
    return {{"uid", uid}, {"id", id}, {"active", active}, {"style", "GOLD"}, {"COINS", coins}};
}

// A small achievement balance: three daily kinds and a coin-spending ladder of targets 10, 20 and
// 30 whose middle level promises a reward id without an active bundle.
nlohmann::json Balance() {
    // The daily targets are 100 coins, 2 location upgrades and 1 new day. The tests below rely on
    // these numbers to complete tasks with few events.
    return {{"Tasks",
             {Row("d_spend", "spend_n_coins", "daily", 100, "r_d"), Row("d_grades", "make_n_grades", "daily", 2, "r_d"),
              Row("d_days", "open_game_in_n_days", "daily", 1, "r_d"),
              Row("a_spend_10", "spend_n_coins", "achievement", 10, "r_a1"),
              Row("a_spend_20", "spend_n_coins", "achievement", 20, "r_gone"),
              Row("a_spend_30", "spend_n_coins", "achievement", 30, "r_a3")}},
            {"Rewards",
             {Reward("rw_d", "r_d", 5), Reward("rw_a1", "r_a1", 10), Reward("rw_gone", "r_gone", 20, false),
              Reward("rw_a3", "r_a3", 30)}},
            {"Conditions", nlohmann::json::array()}};
}

class AchievementsControllerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        assets = rt->dataDir() + "/assets";
        std::filesystem::create_directories(assets + "/Configs");
        std::ofstream(assets + "/Configs/BalanceConfigs.json") << Balance().dump();
        rt->runtime().Assets().SetRoot(assets);
        // With a zero offset local time equals UTC, so the "+00:00" expiry in the saved records
        // reads the same as the local dates expected.
        rt->clock().SetFixedOffset(engine::TimeSpan{});
        SetLocal(2026, 3, 14, 12, 0);
        game::AppEventsController::onHappenedGlobalAction().Add(this, [this](EAppEvent e, const std::any&) {
            events.push_back(e);
        });
    }
    void SetLocal(int y, int mo, int d, int h, int mi) {
        rt->clock().SetLocal(Local(y, mo, d, h, mi));
    }
    // The pref is looked at when the controller is asked, so the feature can be turned on after
    // the instance exists, as the first test does.
    AchievementsController& Enabled() {
        PrefsManager::SetBool(EPrefsKey::activate_achievements, true);
        auto* goals = AchievementsController::Instance();
        EXPECT_TRUE(goals->IsEnableAchievements());
        return *goals;
    }
    // The pointer belongs to the controller's list, and an expired set is replaced on the next
    // event. Look the task up again after each step and do not keep it; a uid that is not in the
    // set gives null.
    static game::ITaskItem* Daily(AchievementsController& goals, const std::string& uid) {
        for (auto& t : goals.GetDailyTasks())
            if (t->Achievement && t->Achievement->UID() == uid) return t.get();
        return nullptr;
    }
    static void Spend(int coins) { game::AppEventsController::LogAction(EAppEvent::SpendCoins, coins); }
    // Reads the store directly and matches the name anywhere in the key, so it does not depend on
    // the key's exact form.
    std::vector<std::string> BackupKeys() {
        std::vector<std::string> out;
        for (auto& k : rt->runtime().Prefs().Keys())
            if (k.find("daily_tasks_backup_") != std::string::npos) out.push_back(k);
        return out;
    }

    std::string assets;
    std::vector<EAppEvent> events;
};

TEST_F(AchievementsControllerTest, NothingRunsUntilTheSwitchIsOn) {
    auto* goals = AchievementsController::Instance();
    EXPECT_FALSE(goals->IsEnableAchievements());
    Spend(50);
    EXPECT_TRUE(goals->GetDailyTasks().empty());
    // Coins spent while the feature is off are not counted, and no save is written either.
    EXPECT_FALSE(PrefsManager::HasKey(EPrefsKey::daily_tasks));
    EXPECT_EQ(Enabled().GetDailyTasks().size(), 3u);
    // The three spending rows form one ladder, shown as a single task at its current level.
    EXPECT_EQ(goals->GetAchievementTasks().size(), 1u);
}

TEST_F(AchievementsControllerTest, ADailySetExpiresAtFourOnTheNextMorningAndIsStillCurrentAtThatMoment) {
    struct Case {
        int hour, minute;
    };
    for (const Case c : {Case{23, 30}, Case{2, 0}}) {
        SCOPED_TRACE(c.hour);
        // The expiry is four o'clock on the following calendar day, even for a set drawn before
        // four: 02:00 on the 14th lasts until the 15th, twenty-six hours, and not until 04:00 the
        // same morning.
        EXPECT_EQ(AchievementsController::ExpiryAfter(Local(2026, 3, 14, c.hour, c.minute)), Local(2026, 3, 15, 4, 0));
    }
    SetLocal(2026, 3, 14, 23, 30);
    auto& goals = Enabled();
    ASSERT_TRUE(Daily(goals, "d_grades"));
    game::AppEventsController::LogAction(EAppEvent::LocationUpgrade);
    SetLocal(2026, 3, 15, 4, 0);
    // This event moves no task looked at here. It only gives the controller an occasion to compare
    // the clock with the expiry.
    game::AppEventsController::LogAction(EAppEvent::LevelStart);
    EXPECT_EQ(Daily(goals, "d_grades")->CurrentCount(), 1);  // the same set
    // One millisecond past the expiry is enough, so the moment itself is the last at which the set
    // is valid.
    rt->clock().JumpWall(engine::TimeSpan::FromMilliseconds(1));
    game::AppEventsController::LogAction(EAppEvent::LevelStart);
    EXPECT_EQ(Daily(goals, "d_grades")->CurrentCount(), 0);  // drawn anew
    EXPECT_EQ(goals.ExpirationDailyTasksDate, Local(2026, 3, 16, 4, 0));
}

TEST_F(AchievementsControllerTest, CountsSaturateAndTheLastDailyCompletionPostsAllCompleteOnce) {
    auto& goals = Enabled();
    Spend(INT_MAX);
    // A plain sum would overflow int here. The count stops at INT_MAX, so the tasks stay complete.
    Spend(INT_MAX);
    EXPECT_EQ(goals.GetAchievementTasks()[0]->CurrentCount(), INT_MAX);
    EXPECT_EQ(Daily(goals, "d_spend")->CurrentCount(), INT_MAX);
    game::AppEventsController::LogAction(EAppEvent::OpenGameInNewDay);
    // The coins and the new day have already completed two of the three tasks. Clearing here
    // leaves only what the upgrades raise.
    events.clear();
    game::AppEventsController::LogAction(EAppEvent::LocationUpgrade);
    game::AppEventsController::LogAction(EAppEvent::LocationUpgrade);
    EXPECT_TRUE(goals.CompletedAllDaily);
    // The second upgrade reaches the target of 2 and completes the last open task, which posts one
    // DailyComplete and one DailyCompleteAll.
    EXPECT_EQ(std::count(events.begin(), events.end(), EAppEvent::DailyCompleteAll), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), EAppEvent::DailyComplete), 1);
}

TEST_F(AchievementsControllerTest, AClaimClimbsToTheNextLevelWithABundlePassingOverOneWithout) {
    auto& goals = Enabled();
    // The reference stays good through a claim, because the same task object climbs by changing
    // its level.
    auto& ladder = *goals.GetAchievementTasks()[0];
    EXPECT_EQ(ladder.Achievement->UID(), "a_spend_10");
    Spend(35);
    ASSERT_TRUE(ladder.IsComplete());
    events.clear();
    ladder.SetCollect(true, false);
    // The level of 20 has no active bundle: the claim lands on 30, which 35 already reaches.
    EXPECT_EQ(ladder.Achievement->UID(), "a_spend_30");
    EXPECT_EQ(ladder.RewardUID, "rw_a3");
    EXPECT_TRUE(ladder.IsComplete());
    // The claim belongs to the level that was left. The new level starts unclaimed and can be
    // claimed at once.
    EXPECT_FALSE(ladder.IsCollect());
    const std::vector<EAppEvent> order = {EAppEvent::AchievementComplete, EAppEvent::AchievementClaim};
    // The end is limited to the events present, so fewer than two make the comparison fail instead
    // of reading past the vector.
    EXPECT_EQ(std::vector<EAppEvent>(events.begin(), events.begin() + std::min<size_t>(2, events.size())), order);
    EXPECT_EQ(rt->logs().Count("level 'a_spend_20' has no active bundle of 'r_gone'"), 1);
    // The last level stays claimed and keeps counting.
    ladder.SetCollect(true, false);
    EXPECT_EQ(ladder.Achievement->UID(), "a_spend_30");
    EXPECT_TRUE(ladder.IsCollect());
    Spend(5);
    // The count runs through all levels and is not reset by a claim: 35 + 5 = 40.
    EXPECT_EQ(ladder.CurrentCount(), 40);
}

TEST_F(AchievementsControllerTest, ASavedSetComesBackAndBadRecordsAreDroppedOrRepaired) {
    const std::string expiry = "2026-03-15T04:00:00+00:00";
    auto rec = [](const std::string& uid, int count, bool collect) {
        return nlohmann::json{{"achievement_uid", uid}, {"reward_uid", "rw_d"}, {"count", count}, {"collect", collect},
                              {"session_complete", 0}};
    };
    const nlohmann::json doc = {{"tasks",
                                 {rec("d_grades", 1, false), rec("d_grades", 2, true), rec("d_unknown", 3, false),
                                  rec("d_spend", -40, false)}},
                                {"expiration_date", expiry},
                                {"completed_all", false}};
    PrefsManager::SetString(EPrefsKey::daily_tasks, doc.dump());
    auto& goals = Enabled();
    // Of four records two remain: the second d_grades and the unknown uid are dropped. The set is
    // not filled up to three again.
    ASSERT_EQ(goals.GetDailyTasks().size(), 2u);
    EXPECT_EQ(Daily(goals, "d_grades")->CurrentCount(), 1);  // the first record of a kind
    EXPECT_FALSE(Daily(goals, "d_grades")->IsCollect());
    // A negative count is repaired to 0 and its record is kept.
    EXPECT_EQ(Daily(goals, "d_spend")->CurrentCount(), 0);
    EXPECT_EQ(goals.ExpirationDailyTasksDate, Local(2026, 3, 15, 4, 0));
    // Dropping single records does not make the save unreadable, so no backup is taken.
    EXPECT_TRUE(BackupKeys().empty());
}

TEST_F(AchievementsControllerTest, AnUnreadableSaveIsKeptUnderABackupKeyBeforeANewSetReplacesIt) {
    // Three ways to be unreadable: broken JSON, valid JSON that is no object, and an object whose
    // tasks are no list.
    const std::vector<std::string> texts = {"{not json", "[1, 2]", R"({"tasks": 5})"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Has to come before Instance(), because from the second round on the switch is already on
        // and a new controller may read the save at once.
        PrefsManager::SetString(EPrefsKey::daily_tasks, text);
        std::string previous = text;
        // Removes the backups of earlier rounds, so the single key found below belongs to this
        // text.
        for (auto& k : BackupKeys()) rt->runtime().Prefs().DeleteKey(k);
        auto* goals = AchievementsController::Instance();
        PrefsManager::SetBool(EPrefsKey::activate_achievements, true);
        ASSERT_TRUE(goals->IsEnableAchievements());
        EXPECT_EQ(goals->GetDailyTasks().size(), 3u);
        auto backups = BackupKeys();
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(rt->runtime().Prefs().GetString(backups[0], ""), previous);
        // The controller is destroyed so that the next round gets a new one, which reads the next
        // text.
        engine::GameObject::DestroyImmediate(goals->gameObject());
    }
}

TEST_F(AchievementsControllerTest, AnUnreadableExpiryCountsAsExpired) {
    PrefsManager::SetString(EPrefsKey::daily_tasks,
                            R"({"tasks": [{"achievement_uid": "d_grades", "reward_uid": "rw_d", "count": 1}],)"
                            R"( "expiration_date": "tomorrow"})");
    auto& goals = Enabled();
    EXPECT_EQ(goals.GetDailyTasks().size(), 3u);
    // The record itself is well formed, but without a readable expiry its count of 1 is given up
    // with the whole set.
    EXPECT_EQ(Daily(goals, "d_grades")->CurrentCount(), 0);
    EXPECT_EQ(goals.ExpirationDailyTasksDate, Local(2026, 3, 15, 4, 0));
}

}  // namespace

namespace {

TEST_F(AchievementsControllerTest, AClaimWithoutAnyBundleStaysClaimable) {
    Enabled();
    // A level whose promised bundle vanished and whose reward id has no active bundle.
    auto row = game::BalanceConfigs::Instance()->GetAchievement("a_spend_20", true, false);
    ASSERT_TRUE(row);
    // This bundle's uid is not in the balance, and the only bundle for its id is inactive. The
    // claim thus fails both by uid and by id.
    const game::RewardModel ghost("rw_ghost", "r_gone", game::EChestStyle::GOLD);
    auto task = std::make_shared<game::AchievementTaskItem>(row, &ghost, EAppEvent::SpendCoins);
    // Completed by force so that the click reaches the claim and is not stopped by an unfinished
    // target.
    ASSERT_TRUE(task->ForceComplete());
    auto* parent = engine::RectTransform::Create("Rows")->gameObject();
    auto* item = game::UIBaseTaskItem::BuildTemplate(parent, 900, true);
    item->gameObject()->SetActive(true);
    item->SetTaskItem(task);
    item->OnButtonClick();
    // A claim that can pay nothing must not mark the task collected, or the player would lose the
    // reward. The button stays visible so it can be tried again.
    EXPECT_FALSE(task->IsCollect());
    EXPECT_EQ(rt->logs().Count("it stays claimable"), 1);
    EXPECT_TRUE(item->_collectButton->gameObject()->activeSelf());
}

}  // namespace
