// Runs the real executable headless with play scripts and reads back exit codes, output and dumps.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TestRuntime.h"

extern char** environ;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunResult {
    int code = -1;
    std::string out, err;
};

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing_support::MakeTempDir("brindlemoor-e2e"); }
    void TearDown() override { testing_support::RemoveDir(dir); }

    std::string Script(const std::string& text) {
        std::string path = dir + "/play-" + std::to_string(++scripts) + ".txt";
        std::ofstream(path) << text;
        return path;
    }

    // Starts the executable with stdout and stderr going to files; `env` entries are added to ours.
    pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        std::vector<std::string> argStore = {BRINDLEMOOR_BINARY};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);

        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            bool replaced = false;
            for (auto& mine : env)
                if (entry.substr(0, entry.find('=') + 1) == mine.substr(0, mine.find('=') + 1)) replaced = true;
            if (!replaced) envStore.push_back(entry);
        }
        envStore.insert(envStore.end(), env.begin(), env.end());
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir + "/out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir + "/err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, BRINDLEMOOR_BINARY, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0) << "cannot start " << BRINDLEMOOR_BINARY;
        return rc == 0 ? pid : -1;
    }

    RunResult Finish(pid_t pid) {
        RunResult r;
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid)
            r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = ReadFile(dir + "/out.txt");
        r.err = ReadFile(dir + "/err.txt");
        return r;
    }

    RunResult Exec(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        return Finish(Start(args, env));
    }

    std::string dir;
    int scripts = 0;
};

TEST_F(ExecutableTest, AScriptPlaysDumpsAndExitsZero) {
    std::string dump = dir + "/state.json";
    std::string data = dir + "/nested/data";
    auto r = Exec({"--headless", "--data-dir", data, "--seed", "7", "--dt", "0.05", "--script",
                   Script("# start up\nframes 3\nexpect-scene L0_Loading\nwait 0.5\npause\nadvance-clock 120\n"
                          "resume\ndump " + dump + "\n")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(data));
    nlohmann::json doc = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << ReadFile(dump);
    // Only what exists today is there: nothing of the subsystems still to come is faked. The wallet
    // starts at the shipped remote values (no server file in a fresh data folder).
    EXPECT_EQ(doc["scenes"], nlohmann::json::parse(R"(["L0_Loading"])"));
    EXPECT_EQ(doc["balance"], "default");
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
    EXPECT_NE(r.out.find("expect-scene NAME"), std::string::npos);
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
