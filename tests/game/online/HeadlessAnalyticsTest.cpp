// The executable played headless: its analytics lines and dump are read back from the data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestRuntime.h"
#include "BuildPaths.h"

namespace {

// A file that cannot be opened reads as an empty string, with no error raised.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets its own temporary folder. The game's data sits in a subfolder of it, while the
// script and the captured output lie beside that, so listing the data folder shows only what the
// game uses.
class HeadlessAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing_support::MakeTempDir("brindlemoor-headless"); }
    void TearDown() override { testing_support::RemoveDir(dir); }
    // Runs the game once and returns its exit code, or -1 if the shell did not exit normally.
    // Repeated calls share the data folder, so a second run finds what the first one stored.
    int Play(const std::string& script) {
        std::filesystem::create_directories(Data());
        std::ofstream(Path("script.txt")) << script;
        // Single quotes let the paths contain spaces, but a path with a single quote in it would
        // break the command. The fixed seed keeps runs alike.
        std::string cmd = std::string("'") + BRINDLEMOOR_BINARY + "' --headless --seed 3 --data-dir '" + Data().string() +
                          "' --script '" + Path("script.txt").string() + "' > '" + Path("out.txt").string() + "' 2> '" +
                          Path("err.txt").string() + "'";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path Path(const std::string& name) const { return std::filesystem::path(dir) / name; }
    std::filesystem::path Data() const { return Path("data"); }
    // Reads a file of one JSON object per line. A damaged or blank line makes parse throw, which
    // fails the test.
    std::vector<nlohmann::json> Lines(const char* file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(Data() / file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::string dir;
};

}  // namespace

TEST_F(HeadlessAnalyticsTest, AHeadlessRunWritesItsEventsAndUsesTheServerValues) {
    // Play() would create this folder too, but the two files below have to be there before the
    // first start.
    std::filesystem::create_directories(Data());
    std::ofstream(Data() / "remote_config.json") << R"({"start_coins_count": "777", "ab_group": "b"})";
    std::ofstream(Data() / "settings.json") << R"({"attribution_dev_key": "dev-key-xyz"})";
    // The stored error output is added to the failure message, as the child's own output does not
    // reach the test's console.
    ASSERT_EQ(Play("wait 3\ndump " + Path("state.json").string() + "\n"), 0) << Read(Path("err.txt"));

    auto lines = Lines("analytics_events.jsonl");
    std::vector<std::string> got;
    for (auto& l : lines) {
        // Builds one short name per event by adding its step or action, so technical with the step
        // gdata_load becomes "technical:gdata_load" and the whole run compares as one list.
        std::string name = l["name"];
        for (auto& p : l["params"])
            if (p["key"] == "step_name" || p["key"] == "action") {
                name += ':';
                name += p["value"].get<std::string>();
            }
        got.push_back(name);
    }
    // The root's first steps waited in the queue and went out, in order, ahead of the A/B report;
    // then the first launch's location opens with Anna's first line.
    EXPECT_EQ(got, (std::vector<std::string>{"technical:gdata_load", "technical:appctrl_awake", "ab_group:add",
                                             "technical:loading_scene", "technical:menu_start", "narrative_action:show"}));
    // An assertion that stops the test, since the lines below index into the list.
    ASSERT_EQ(lines.size(), 6u);
    const auto& ab = lines[2]["params"];
    EXPECT_EQ(ab[1], nlohmann::json::parse(R"({"key": "ab_group_name", "type": "string", "value": "b"})"));
    EXPECT_EQ(ab.back()["key"], "ab_group");
    EXPECT_EQ(ab.back()["value"], "");  // the group it had before
    // The second parameter of a technical step must keep its number type; the second run below
    // checks this same position for 0.
    EXPECT_EQ(lines[3]["params"][1]["type"], "int");
    EXPECT_EQ(lines[0]["time"].get<std::string>().back(), 'Z');

    auto dump = nlohmann::json::parse(Read(Path("state.json")));
    // The server sent the coins as the text "777"; the wallet holds them as a number.
    EXPECT_EQ(dump["wallet"]["coins"], 777);

    // The developer key reaches no log line and no file of the game's own.
    EXPECT_EQ(Read(Path("err.txt")).find("dev-key-xyz"), std::string::npos);
    for (auto& entry : std::filesystem::directory_iterator(Data())) {
        // The test itself wrote the key into this file, so it is the one place where the key may
        // be found.
        if (entry.path().filename() == "settings.json") continue;
        EXPECT_EQ(Read(entry.path()).find("dev-key-xyz"), std::string::npos) << entry.path();
    }

    // The next start reads the first one's values from its cache and reports no step as first.
    std::filesystem::remove(Data() / "remote_config.json");
    // Same data folder as before, now without the server file.
    ASSERT_EQ(Play("wait 3\n"), 0) << Read(Path("err.txt"));
    lines = Lines("analytics_events.jsonl");
    // The second run adds to the events file: 6 lines from the first + 4 new ones = 10.
    ASSERT_EQ(lines.size(), 10u);
    // Indexes 6 to 9 are the second run's lines; the 0 marks each step as not the first of its
    // kind.
    for (size_t i = 6; i < 10; ++i) EXPECT_EQ(lines[i]["params"][1]["value"], 0) << lines[i].dump();
}

#include "game/config/RemoteConfigController.h"
#include "game/core/ApplicationController.h"
#include "game/core/GameScenes.h"
#include "game/online/AnalyticsManager.h"
#include "platform/remoteconfig/RemoteConfigService.h"

class LoadingSceneTest : public testing_support::RuntimeTest {};

// Follows a start whose server fetch never answers: before the limit the player data must not
// exist, and after it the game goes on without the server's values.
TEST_F(LoadingSceneTest, APendingFetchHoldsTheWalletBackForThreeSecondsAtMost) {
    platform::RemoteConfigService::FetchScript pending;
    pending.kind = platform::RemoteConfigService::FetchScript::Kind::Pending;
    // The scripted answer has to be set before the loading scene starts, or the fetch would not be
    // held pending.
    platform::RemoteConfigService::Instance().ScriptFetch(pending);
    game::RegisterGameScenes(rt->runtime().Scenes());
    ASSERT_NE(rt->runtime().Scenes().LoadScene("L0_Loading"), nullptr);
    ASSERT_NE(game::ApplicationController::Instance(), nullptr);
    ASSERT_NE(game::AnalyticsManager::Instance(), nullptr);
    rt->RunFor(2.5);
    // At 2.5 seconds values are already available, though not from the server, and the player data
    // still waits.
    EXPECT_TRUE(game::RemoteConfigController::IsLoadedValues());
    EXPECT_FALSE(game::RemoteConfigController::IsRemoteLoaded());
    EXPECT_EQ(game::ApplicationController::PlayerDataController_(), nullptr);
    // 2.5 + 1.0 = 3.5 seconds, past the three-second limit.
    rt->RunFor(1.0);
    ASSERT_NE(game::ApplicationController::PlayerDataController_(), nullptr);
    EXPECT_EQ(game::AnalyticsManager::Instance()->EventManagersCount(), 2u);
    EXPECT_TRUE(rt->logs().Contains("Latest Fetch call still pending."));
}
