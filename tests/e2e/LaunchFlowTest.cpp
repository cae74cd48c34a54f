// The executable's launch headless: loading screen, menu, game shell; a first launch starts the game
// by itself, a later one waits for the play button.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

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
    void MarkFirstCharacterMet() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((Data() + "/prefs.db").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('_ETutorialStepS1_Anna', 'int', -1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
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

}  // namespace
