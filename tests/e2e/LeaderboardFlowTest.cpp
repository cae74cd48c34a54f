// The weekly leaderboard from a launched game, headless through the executable and its own
// backend: a logged-in player with points sees this week's rows with their own row pinned, and
// after the backend's week turns the popup pays last week's chest once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "e2e/ExecutableFixture.h"

namespace {

using e2e::ReadFile;

class LeaderboardFlowTest : public e2e::ExecutableTest {
protected:
    nlohmann::json PlayAndDump(const std::string& play) {
        const std::string dump = dir + "/dump-" + std::to_string(++dumps) + ".json";
        auto r = Exec({"--headless", "--data-dir", dir + "/data", "--seed", "1", "--script",
                       Script("menu-play\nview field\nwait 0.5\ndismiss-dialogues\n" + play + "dump " + dump + "\n")});
        EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        return nlohmann::json::parse(ReadFile(dump), nullptr, false);
    }
    int dumps = 0;
};

TEST_F(LeaderboardFlowTest, ThePopupShowsAHundredRowsAndThePlayerPinnedWithTheirPoints) {
    const auto d = PlayAndDump("leaderboard enable\nsocial login\nleaderboard score 50\nleaderboard open\nwait 1\n");
    const auto& lb = d["leaderboard"];
    ASSERT_TRUE(lb["page"].is_object()) << lb.dump();
    EXPECT_EQ(lb["page"]["type"], "GLOBAL");
    EXPECT_EQ(lb["page"]["rows"].size(), 100u);
    ASSERT_TRUE(lb["page"]["pinned"].is_object());
    EXPECT_EQ(lb["page"]["pinned"]["id"], lb["playerId"]);
    EXPECT_EQ(lb["page"]["pinned"]["score"], 50);
    EXPECT_EQ(lb["current"]["score"], 50);
    EXPECT_TRUE(d["social"]["loggedIn"]);
}

TEST_F(LeaderboardFlowTest, AfterTheWeekTurnsThePopupPaysLastWeeksChestOnce) {
    const auto first =
        PlayAndDump("leaderboard enable\nleaderboard score 100000\nbackend advance 7\nleaderboard open\nwait 1\n");
    ASSERT_TRUE(first["leaderboard"]["previous"].is_object()) << first["leaderboard"].dump();
    EXPECT_EQ(first["leaderboard"]["previous"]["position"], 0);
    const int coins = first["wallet"]["coins"].get<int>();
    const auto claimed = PlayAndDump("leaderboard enable\nleaderboard open\nwait 1\ntap-button ClaimButton\nwait 3\n");
    EXPECT_EQ(claimed["wallet"]["coins"].get<int>(), coins + 1500);
    // Opened again, in a later session too: nothing more to claim.
    const auto again = PlayAndDump("leaderboard enable\nleaderboard open\nwait 1\n");
    EXPECT_EQ(again["wallet"]["coins"].get<int>(), coins + 1500);
    int shown = 0;
    for (const auto& p : again["popups"])
        if (p.contains("reward")) {
            ++shown;
            EXPECT_TRUE(p["reward"].is_null());
        }
    EXPECT_EQ(shown, 1);
}

}  // namespace
