// Runs the real executable headless with play scripts and reads back exit codes, output and dumps.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <thread>

#include "e2e/ExecutableFixture.h"

namespace {

using e2e::ExecutableTest;
using e2e::ReadFile;
using e2e::RunResult;

TEST_F(ExecutableTest, AScriptPlaysDumpsAndExitsZero) {
    std::string dump = dir + "/state.json";
    std::string data = dir + "/nested/data";
    auto r = Exec({"--headless", "--data-dir", data, "--seed", "7", "--dt", "0.05", "--script",
                   Script("# start up\nframes 3\nexpect-scene L0_Loading\nwait 3\npause\nadvance-clock 120\n"
                          "resume\ndump " + dump + "\n")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(data));
    nlohmann::json doc = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << ReadFile(dump);
    // Only what exists today is there: nothing of the subsystems still to come is faked.
    // Past the loading stages and the menu's first-launch start: the game shell with its two scenes.
    EXPECT_EQ(doc["scenes"], nlohmann::json::parse(R"(["L2_Game", "L3_Location", "L4_Gameplay"])"));
    EXPECT_EQ(doc["balance"], "default");
    // The wallet starts at the shipped remote values (no server file in a fresh data folder).
    EXPECT_EQ(doc["wallet"], nlohmann::json::parse(R"({"coins": 100, "gems": 20, "energy": 100, "exp": 0, "level": 1})"));
    EXPECT_NE(r.err.find("seed = '7'"), std::string::npos);
}

TEST_F(ExecutableTest, ExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string fragment;  // in stderr
    };
    std::string expectFail = Script("frames 1\nexpect-scene L2_Game\n");
    std::string badLine = Script("frames 1\njump 3\n");
    std::string badNumber = Script("wait soon\n");
    const Case cases[] = {
        {{"--headless", "--script", expectFail}, 1, "expect-scene: 'L2_Game' is not loaded (loaded: L0_Loading)"},
        {{"--headless", "--script", badLine}, 2, badLine + ":2: unknown command 'jump'"},
        {{"--headless", "--script", badNumber}, 2, badNumber + ":1: wait: SECONDS 'soon' is not a number"},
        {{"--headless", "--script", dir + "/none.txt"}, 2, dir + "/none.txt: cannot read the script"},
        {{"--headless", "--script", dir}, 2, dir + ": cannot read the script: it is a folder"},
        {{"--headless", "--turbo"}, 2, "unknown option '--turbo'"},
        {{"--headless", "--dt", "fast"}, 2, "--dt: 'fast' is not a number"},
        {{"--headless", "--seed"}, 2, "'--seed' needs a value"},
        {{"--headless", "--assets", dir + "/none", "--script", expectFail}, 2, "is not a folder"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", dir + "/data"});
        auto r = Exec(args);
        EXPECT_EQ(r.code, c.code) << c.fragment << "\n" << r.err;
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
    }
}

TEST_F(ExecutableTest, HelpGoesToStdout) {
    auto r = Exec({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("Usage: brindlemoor"), std::string::npos) << r.out;
    // The engine's commands and the game's.
    for (const char* usage : {"wait SECONDS", "expect-scene NAME", "tap PATH", "tap-button NAME", "tap-cell C R",
                              "drag C1 R1 C2 R2", "screenshot FILE", "dump FILE"})
        EXPECT_NE(r.out.find(usage), std::string::npos) << usage;
}

TEST_F(ExecutableTest, AWindowedRunOfTheFieldExitsCleanly) {
    // A virtual display; the sanitizer build reports its leaks, but for the display and bus
    // libraries' own (tools/lsan.supp), with a failing exit code.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    launcher = {"xvfb-run", "-a", "-s", "-screen 0 540x960x24"};
    const std::string shot = dir + "/window.png";
    auto r = Exec({"--data-dir", dir + "/data", "--script", Script("wait 5\ntap-cell 3 4\nscreenshot " + shot + "\n")});
    EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
    EXPECT_NE(r.err.find("AppHost -> Run -> mode = 'window'"), std::string::npos);
    EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(ExecutableTest, DataFolderDefaultsToXdgDataHome) {
    auto r = Exec({"--headless", "--script", Script("quit\nexpect-scene Nowhere\n")}, {"XDG_DATA_HOME=" + dir + "/xdg"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/xdg/brindlemoor"));
}

TEST_F(ExecutableTest, SigtermEndsAHeadlessRunCleanly) {
    pid_t pid = Start({"--headless", "--data-dir", dir + "/data"});
    ASSERT_GT(pid, 0);
    // Wait until the frame loop is about to start, so the signal meets the handler, not the loader.
    bool started = false;
    for (int i = 0; i < 6000 && !started; ++i) {
        started = ReadFile(dir + "/err.txt").find("AppHost -> Run -> mode = 'headless'") != std::string::npos;
        if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGTERM);
    auto r = Finish(pid);
    ASSERT_TRUE(started) << r.err;
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("stopped by a signal"), std::string::npos) << r.err;
}

}  // namespace
