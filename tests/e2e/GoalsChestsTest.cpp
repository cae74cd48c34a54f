// The goals and the chest calendar played through the real executable: the developer switches them
// on, a completed daily task is claimed on its row and its chest pays once, the calendar opens one
// chest a day; restarts, a clock set back and kills never pay a second time nor lose a grant.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "e2e/ExecutableFixture.h"

namespace {

using e2e::ExecutableTest;
using e2e::ReadFile;

// The scripts' steps: the popups' show animations, the chest's opening and the buttons' delays
// (the claim button is usable a few seconds after the chest opens), then the closing.
// From launch to the field: a first launch shows the location, later ones wait on the menu.
constexpr const char* kToGame = "menu-play\nview field\nwait 0.5\ndismiss-dialogues\nexpect-scene L4_Gameplay\n";
constexpr const char* kOpenDay = "dev-action daily7-show\nwait 2\ntap-button Daily7OpenButton\nwait 8\n"
                                 "tap-button ChestClaimButton\nwait 4\n";

class GoalsChestsTest : public ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }
    std::vector<std::string> Args(const std::string& script) const {
        return {"--headless", "--data-dir", Data(), "--seed", "7", "--script", script};
    }
    static std::vector<std::string> Env() { return {"TZ=UTC"}; }

    nlohmann::json RunAndDump(const std::string& play, int expectCode = 0, std::string* err = nullptr) {
        std::string dump = dir + "/dump-" + std::to_string(++dumps) + ".json";
        auto r = Exec(Args(Script(play + "dump " + dump + "\n")), Env());
        EXPECT_EQ(r.code, expectCode) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        if (err) *err = r.err;
        return nlohmann::json::parse(ReadFile(dump), nullptr, false);
    }

    // Currency analytics lines of one grant reason.
    int CurrencyLines(const std::string& category) const {
        std::ifstream in(Data() + "/analytics_events.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line, nullptr, false);
            if (!e.is_object() || e.value("name", "").find("currency") == std::string::npos) continue;
            for (auto& p : e["params"])
                if (p.value("key", "") == "category" && p.value("value", "") == category) ++n;
        }
        return n;
    }

    // The shipped bundle of one reward uid: kind -> count.
    static std::map<std::string, int> Bundle(const std::string& uid) {
        auto doc = nlohmann::json::parse(ReadFile(std::string(BRINDLEMOOR_SOURCE_ASSETS) + "/Configs/BalanceConfigs.json"));
        std::map<std::string, int> out;
        for (auto& r : doc["Rewards"])
            if (r.value("uid", "") == uid)
                for (const char* kind : {"COINS", "GEM", "ENERGY", "EXP"})
                    if (r.contains(kind)) out[kind] = r[kind].get<int>();
        return out;
    }

    static nlohmann::json Task(const nlohmann::json& doc, const std::string& uid) {
        for (auto& t : doc["goals"]["daily"])
            if (t["uid"] == uid) return t;
        return nullptr;
    }

    // The first complete, uncollected daily task after the developer completed one.
    nlohmann::json CompleteOne() {
        auto doc = RunAndDump(std::string(kToGame) + "dev-action goals-enable\ndev-action daily-complete\n");
        EXPECT_TRUE(doc["goals"]["enabled"].get<bool>());
        for (auto& t : doc["goals"]["daily"])
            if (t["complete"].get<bool>() && !t["collected"].get<bool>()) return t;
        ADD_FAILURE() << doc["goals"].dump();
        return nullptr;
    }

    static std::string ClaimScript(const std::string& uid) {
        return std::string(kToGame) + "dev-action goals-show\nwait 2\ntap-button ClaimButton_" + uid +
               "\nwait 8\ntap-button ChestClaimButton\nwait 4\n";
    }

    static void ExpectGrown(const nlohmann::json& before, const nlohmann::json& after,
                            const std::map<std::string, int>& bundle, int times) {
        const std::map<std::string, const char*> wallet = {{"COINS", "coins"}, {"GEM", "gems"}, {"ENERGY", "energy"}};
        for (auto& [kind, key] : wallet) {
            const int add = bundle.count(kind) ? bundle.at(kind) : 0;
            EXPECT_EQ(after["wallet"][key].get<int>(), before["wallet"][key].get<int>() + add * times) << key;
        }
    }

    int dumps = 0;
};

TEST_F(GoalsChestsTest, ADailyClaimPaysOnceThroughRestartsAndAClockSetBack) {
    const nlohmann::json task = CompleteOne();
    ASSERT_TRUE(task.is_object());
    const std::string uid = task["uid"];
    const auto bundle = Bundle(task["reward"]);
    ASSERT_FALSE(bundle.empty()) << task.dump();

    auto before = RunAndDump(kToGame);
    auto claimed = RunAndDump(ClaimScript(uid));
    EXPECT_TRUE(Task(claimed, uid)["collected"].get<bool>());
    ExpectGrown(before, claimed, bundle, 1);
    EXPECT_TRUE(claimed["popups"].empty() || claimed["popups"][0]["name"] == "AchievementsScreenUI") << claimed["popups"];

    // A restart and a clock set back by a day: the task stays collected, the wallet as it was, and
    // its row offers no claim.
    auto restarted = RunAndDump(std::string(kToGame) + "clock-back 1440\nwait 1\n");
    EXPECT_TRUE(Task(restarted, uid)["collected"].get<bool>());
    ExpectGrown(claimed, restarted, bundle, 0);
    std::string err;
    RunAndDump(std::string(kToGame) + "clock-back 1440\ndev-action goals-show\nwait 2\ntap-button ClaimButton_" + uid + "\n",
               1, &err);
    EXPECT_NE(err.find("cannot tap 'ClaimButton_" + uid + "'"), std::string::npos);
    const int currency = (bundle.count("COINS") ? 1 : 0) + (bundle.count("GEM") ? 1 : 0);
    EXPECT_EQ(CurrencyLines("game_daily_task"), currency);

    // 28 hours on, from any hour past the next 04:00: the goals start on a new daily set.
    auto later = RunAndDump("advance-clock 1681\n" + std::string(kToGame));
    const auto again = Task(later, uid);
    EXPECT_TRUE(again.is_null() || !again["collected"].get<bool>()) << later["goals"].dump();
    EXPECT_NE(later["goals"]["expires"], restarted["goals"]["expires"]);
}

TEST_F(GoalsChestsTest, TheCalendarOpensOneChestADay) {
    const auto day1 = Bundle("rw_d7_1"), day2 = Bundle("rw_d7_2");
    auto before = RunAndDump(std::string(kToGame) + "dev-action daily7-enable\ndev-action daily7-yesterday\n");
    EXPECT_TRUE(before["calendar"]["canOpen"].get<bool>()) << before["calendar"];

    auto first = RunAndDump(std::string(kToGame) + kOpenDay);
    EXPECT_EQ(first["calendar"]["openedCount"], 1);
    EXPECT_FALSE(first["calendar"]["canOpen"].get<bool>());
    EXPECT_TRUE(first["popups"].empty()) << first["popups"];
    ExpectGrown(before, first, day1, 1);

    // Restarted, and with the clock set back a day, the next chest stays shut.
    auto back = RunAndDump(std::string(kToGame) + "clock-back 1440\ndev-action daily7-show\nwait 2\n");
    EXPECT_FALSE(back["calendar"]["canOpen"].get<bool>());
    EXPECT_EQ(back["calendar"]["openedCount"], 1);
    ExpectGrown(first, back, {}, 0);
    std::string err;
    RunAndDump(std::string(kToGame) + "clock-back 1440\ndev-action daily7-show\nwait 2\ntap-button Daily7OpenButton\n", 1,
               &err);
    EXPECT_NE(err.find("cannot tap 'Daily7OpenButton'"), std::string::npos);

    // A day later the second chest opens.
    auto second = RunAndDump(std::string(kToGame) + "advance-clock 1440\n" + kOpenDay);
    EXPECT_EQ(second["calendar"]["openedCount"], 2);
    ExpectGrown(first, second, day2, 1);
    EXPECT_EQ(CurrencyLines("app_daily7_chest"), 2);
}

TEST_F(GoalsChestsTest, AWatchedVideoDoublesTheChestOnceAndAClosedOneDoesNot) {
    const auto day1 = Bundle("rw_d7_1"), day2 = Bundle("rw_d7_2");
    auto before = RunAndDump(std::string(kToGame) + "dev-action daily7-enable\ndev-action daily7-yesterday\n");
    constexpr const char* kOpened = "dev-action daily7-show\nwait 2\ntap-button Daily7OpenButton\nwait 8\n";
    // The watched video doubles the chest and takes it.
    auto doubled = RunAndDump(std::string(kToGame) + kOpened + "tap-button ChestDoubleButton\nwait 1\nads video watch\nwait 6\n");
    EXPECT_EQ(doubled["calendar"]["openedCount"], 1);
    ExpectGrown(before, doubled, day1, 2);
    ASSERT_EQ(doubled["ads"]["results"].size(), 1u);
    EXPECT_EQ(doubled["ads"]["results"][0]["placement"], "rewarded_chest_double");
    EXPECT_TRUE(doubled["popups"].empty()) << doubled["popups"];
    const int kinds = (day1.count("COINS") ? 1 : 0) + (day1.count("GEM") ? 1 : 0);
    EXPECT_EQ(CurrencyLines("chest_double"), kinds);

    // The next day's video closed early: the chest pays once, taken with its button.
    auto single = RunAndDump(std::string(kToGame) + "advance-clock 1440\n" + kOpened +
                             "tap-button ChestDoubleButton\nwait 1\nads video close\nwait 2\ntap-button ChestClaimButton\nwait 4\n");
    EXPECT_EQ(single["calendar"]["openedCount"], 2);
    ExpectGrown(doubled, single, day2, 1);
    EXPECT_EQ(single["ads"]["results"][0]["result"], "Skipped");
    EXPECT_EQ(CurrencyLines("chest_double"), kinds);
}

TEST_F(GoalsChestsTest, AClaimKilledAtAnyMomentIsPaidOnceOrNotAtAll) {
    const nlohmann::json task = CompleteOne();
    ASSERT_TRUE(task.is_object());
    const std::string uid = task["uid"];
    const auto bundle = Bundle(task["reward"]);
    auto before = RunAndDump(kToGame);
    ASSERT_FALSE(Task(before, uid)["collected"].get<bool>());

    namespace fs = std::filesystem;
    const fs::path saved = dir + "/saved";
    fs::copy(Data(), saved, fs::copy_options::recursive);
    const std::string script = Script(ClaimScript(uid));
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(Exec(Args(script), Env()).code, 0);
    const int runMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
    std::mt19937 rng(20261228);
    std::uniform_int_distribution<int> delayMs(runMs / 4, std::max(runMs / 4 + 1, runMs));

    int paid = 0, unpaid = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        fs::remove_all(Data());
        fs::copy(saved, Data(), fs::copy_options::recursive);
        pid_t pid = Start(Args(script), Env());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(pid, SIGKILL);
        Finish(pid);
        auto after = RunAndDump(kToGame);
        const bool collected = Task(after, uid)["collected"].get<bool>();
        ExpectGrown(before, after, bundle, collected ? 1 : 0);
        ++(collected ? paid : unpaid);
    }
    RecordProperty("paid", paid);
    RecordProperty("unpaid", unpaid);
}

}  // namespace
