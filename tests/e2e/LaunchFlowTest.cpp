// The executable's launch headless: loading screen, menu, game shell; a first launch starts the game
// by itself, a later one waits for the play button.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "e2e/ExecutableFixture.h"

namespace {

using e2e::ExecutableTest;
using e2e::ReadFile;

class LaunchFlowTest : public ExecutableTest {
protected:
    std::string Data() const { return dir + "/data"; }
    nlohmann::json Run(const std::string& play, const std::string& data = {}) {
        std::string dump = dir + "/dump-" + std::to_string(++dumps) + ".json";
        auto r = Exec({"--headless", "--data-dir", data.empty() ? Data() : data, "--seed", "5", "--script", Script(play + "dump " + dump + "\n")});
        EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        return nlohmann::json::parse(ReadFile(dump), nullptr, false);
    }
    // The technical steps in the analytics file, in order.
    std::vector<std::string> TechnicalSteps() {
        std::vector<std::string> steps;
        std::ifstream in(Data() + "/analytics_events.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_object() || event["name"] != "technical") continue;
            for (auto& p : event["params"])
                if (p["key"] == "step_name") steps.push_back(p["value"]);
        }
        return steps;
    }
    void MarkFirstCharacterMet(const std::string& data = {}) { Store(data, "_ETutorialStepS1_Anna", "'int', -1"); }
    // Writes one stored value (`kindAndValue` as SQL, "'int', -1"), making the store when there is none.
    void Store(const std::string& data, const std::string& key, const std::string& kindAndValue) {
        const std::string folder = data.empty() ? Data() : data;
        std::filesystem::create_directories(folder);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder + "/prefs.db").c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                                "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('" + key + "', " + kindAndValue + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The shipped assets without the timed event's balance file.
    std::string AssetsWithoutEventBalance() {
        namespace fs = std::filesystem;
        const fs::path source = BRINDLEMOOR_SOURCE_ASSETS, copy = dir + "/assets";
        fs::create_directories(copy / "Balances");
        for (auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "Balances") fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
        fs::create_symlink(source / "Balances/default.json", copy / "Balances/default.json");
        return copy.string();
    }
    int dumps = 0;
};

const nlohmann::json kShell = nlohmann::json::parse(R"(["L2_Game", "L3_Location", "L4_Gameplay"])");

TEST_F(LaunchFlowTest, AFirstLaunchGoesFromTheLoadingScreenThroughTheMenuIntoTheGame) {
    auto loading = Run("frames 2\n", dir + "/other");
    EXPECT_EQ(loading["scenes"], nlohmann::json::parse(R"(["L0_Loading"])"));

    auto game = Run("wait 3\nexpect-scene L4_Gameplay\n");
    EXPECT_EQ(game["scenes"], kShell);
    EXPECT_EQ(game["mode"], "Default");
    EXPECT_FALSE(game["field"].empty());
    // Each technical step once per launch, in the order the start-up reaches them.
    const std::vector<std::string> once = {"gdata_load", "appctrl_awake", "loading_scene", "menu_start"};
    EXPECT_EQ(TechnicalSteps(), once);
}

TEST_F(LaunchFlowTest, ALaterLaunchStaysInTheMenuUntilThePlayButtonIsTapped) {
    Run("wait 3\n");
    MarkFirstCharacterMet();
    auto menu = Run("wait 3\n");
    EXPECT_EQ(menu["scenes"], nlohmann::json::parse(R"(["L1_Menu"])"));
    auto game = Run("wait 3\ntap MenuCanvas/StartPanel/PlayButton\nwait 2\nexpect-scene L4_Gameplay\n");
    EXPECT_EQ(game["scenes"], kShell);
}

// Long frames (a window's first ones) move the sliding Play button far between the aim and the
// press: menu-play aims once the button stands still.
TEST_F(LaunchFlowTest, MenuPlayOnALaterLaunchWithLongFramesReachesTheGame) {
    Run("wait 3\n");
    MarkFirstCharacterMet();
    const std::string dump = dir + "/long-frames.json";
    auto r = Exec({"--headless", "--dt", "0.1", "--data-dir", Data(), "--script", Script("menu-play\ndump " + dump + "\n")});
    EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dump), nullptr, false)["scenes"], kShell);
}

// A balance that cannot load keeps the player on the menu, with the error in the log: the game
// that starts by itself on a first launch, and the event button.
TEST_F(LaunchFlowTest, AStartWhoseBalanceCannotLoadLeavesThePlayerOnTheMenu) {
    const std::string assets = AssetsWithoutEventBalance();
    struct Case {
        const char* name;
        std::string key, kindAndValue;  // what the player's store holds before the launch
        std::string play;
        const char* mode;
    };
    const Case cases[] = {
        {"first launch on a chosen balance", "_config", "'string', 'vorazadever'", "wait 3\n", "Default"},
        {"event button", "_ETutorialStepS1_Anna", "'int', -1", "wait 3\ntap MenuCanvas/StartPanel/EventButton\nwait 3\n",
         "VoraZadever"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = dir + "/" + c.mode;
        Store(data, c.key, c.kindAndValue);
        const std::string dump = data + "/dump.json";
        auto r = Exec({"--headless", "--data-dir", data, "--assets", assets, "--seed", "5", "--script",
                       Script(c.play + "expect-scene L1_Menu\ndump " + dump + "\n")});
        EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        auto doc = nlohmann::json::parse(ReadFile(dump), nullptr, false);
        ASSERT_TRUE(doc.is_object());
        EXPECT_EQ(doc["scenes"], nlohmann::json::parse(R"(["L1_Menu"])"));
        EXPECT_FALSE(doc.contains("mode"));
        EXPECT_NE(r.err.find(std::string("MenuUIManager -> StartGame -> the balance for '") + c.mode + "' did not load"),
                  std::string::npos);
    }
}

}  // namespace
