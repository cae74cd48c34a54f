// Last week's reward and its claim mark commit together: a process killed before the commit
// keeps neither, one killed after it keeps both; a missing row or a claimed week pays nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/config/BalanceConfigs.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/online/LeaderboardRewardClaim.h"
#include "game/rewards/RewardModel.h"
#include "support/TestRuntime.h"

namespace {

using namespace game;

constexpr int Week = 155;

void StartGame(testing_support::TestRuntime& rt, const std::string& dir) {
    rt.runtime().SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(dir));
    auto* app = engine::GameObject::Create("Root")->AddComponent<ApplicationController>();
    app->InitAfterFRC();
}

// Runs a claim in a child process that is killed right after; answers (claimed, coins) as stored.
std::pair<bool, int> ClaimAndKill(bool killBeforeCommit) {
    std::string dir = testing_support::MakeTempDir("claim");
    pid_t child = fork();
    if (child == 0) {
        engine::Log::SetConsoleEnabled(false);
        testing_support::TestRuntime rt({dir});
        StartGame(rt, dir);
        auto bundle = BalanceConfigs::Instance()->GetReward("r_leaderboard_1", false, true);
        if (!bundle) _exit(3);
        if (killBeforeCommit) {
            // The claim joins a transaction that has not committed when the kill comes.
            PrefsTransactionScope outer;
            LeaderboardRewardClaim::TryAddReward(bundle.get(), Week, false);
            raise(SIGKILL);
        }
        if (!LeaderboardRewardClaim::TryAddReward(bundle.get(), Week, false)) _exit(4);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    testing_support::TestRuntime rt({dir});
    rt.runtime().SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(dir));
    std::pair<bool, int> out{LeaderboardRewardClaim::IsClaimed(Week), PrefsManager::GetInt(EPrefsKey::coins, -1)};
    rt.runtime().SetPrefs(nullptr);
    testing_support::RemoveDir(dir);
    return out;
}

TEST(LeaderboardRewardClaimTest, AKillBeforeTheCommitKeepsNeitherAfterItBoth) {
    auto before = ClaimAndKill(true);
    auto after = ClaimAndKill(false);
    EXPECT_FALSE(before.first);
    EXPECT_TRUE(after.first);
    // The balance a fresh game starts with (kept in memory until it first changes).
    int start = 0;
    {
        testing_support::TestRuntime rt;
        StartGame(rt, rt.dataDir());
        start = ApplicationController::PlayerDataController_()->CoinsCount();
        ApplicationController::DropPlayerData();
        rt.runtime().SetPrefs(nullptr);
    }
    EXPECT_NE(before.second, start + 1500);
    EXPECT_EQ(after.second, start + 1500);  // the first place's bundle
}

TEST(LeaderboardRewardClaimTest, NoRowOrAClaimedWeekPaysNothing) {
    testing_support::TestRuntime rt;
    StartGame(rt, rt.dataDir());
    RemoteConfigController::RemoteConfig_().SetValue(
        ERemoteConfigKey::leaderboard_rewards,
        R"({"1": "r_leaderboard_1", "3": "r_leaderboard_3", "10": "r_leaderboard_10", "100": "r_leaderboard_100"})", true);
    EXPECT_FALSE(LeaderboardRewardClaim::CheckRewardItem(std::nullopt));
    LeaderboardItemData row;
    row.Position = 2;
    row.Score = 300;
    row.Version = Week;
    auto bundle = LeaderboardRewardClaim::CheckRewardItem(row);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->RewardId(), "r_leaderboard_3");
    row.Score = 9;
    EXPECT_FALSE(LeaderboardRewardClaim::CheckRewardItem(row));  // below the minimum score
    EXPECT_TRUE(LeaderboardRewardClaim::TryAddReward(bundle.get(), Week, false));
    EXPECT_FALSE(LeaderboardRewardClaim::TryAddReward(bundle.get(), Week, false));  // once
    row.Score = 300;
    EXPECT_FALSE(LeaderboardRewardClaim::CheckRewardItem(row));
    ApplicationController::DropPlayerData();
    rt.runtime().SetPrefs(nullptr);
}

}  // namespace
