/*
 * Gives each test a temporary directory and launches the game as a child process with its output
 * sent to files there. A test writes a play with Script, passes its path among the arguments to
 * Exec, and gets back the exit code and both streams. Exec is Start followed by Finish; tests that
 * kill the game midway call the two themselves. The output files have fixed names, so a run should
 * be finished before the next one starts.
 */
#pragma once
// Runs the real executable headless with play scripts and reads back exit codes, output and dumps.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestRuntime.h"
#include "BuildPaths.h"

extern char** environ;

namespace e2e {

inline std::string ReadFile(const std::string& path) {
    // A file that can't be opened reads as an empty string, so callers can't tell it from an empty
    // file.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunResult {
    // Stays -1 when the process could not be started or waited for.
    int code = -1;
    std::string out, err;
};

class ExecutableTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it before using the directory, since the
    // path is empty until then.
    void SetUp() override { dir = testing_support::MakeTempDir("brindlemoor-e2e"); }
    void TearDown() override { testing_support::RemoveDir(dir); }

    // The counter gives each play its own file, play-1.txt, play-2.txt and so on, so several can
    // be prepared before any is run. The temporary stream closes at the end of its statement,
    // which means the text is written out before the path is returned.
    std::string Script(const std::string& text) {
        std::string path = dir + "/play-" + std::to_string(++scripts) + ".txt";
        std::ofstream(path) << text;
        return path;
    }

    // Starts the executable with stdout and stderr going to files; `env` entries are added to ours.
    // With a `launcher` (a program and its arguments, found on the PATH) that starts the executable.
    pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        std::vector<std::string> argStore = launcher;
        argStore.push_back(BRINDLEMOOR_BINARY);
        argStore.insert(argStore.end(), args.begin(), args.end());
        // The pointers refer into the strings of argStore, which must not grow or change from here
        // until the spawn.
        std::vector<char*> argv;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);

        std::vector<std::string> envStore;
        // A run outside CTest still gets the leak suppressions of the display and bus libraries.
        bool ownLsan = false;
        // A value given by the caller or already present in the environment takes precedence over
        // the default suppressions.
        for (auto& mine : env) ownLsan = ownLsan || mine.rfind("LSAN_OPTIONS=", 0) == 0;
        if (!ownLsan && !std::getenv("LSAN_OPTIONS"))
            envStore.push_back("LSAN_OPTIONS=suppressions=" +
                               (std::filesystem::path(BRINDLEMOOR_TEST_DATA).parent_path().parent_path() / "tools" /
                                "lsan.supp")
                                   .string());
        // Copies the inherited environment except for names the caller sets, comparing up to and
        // including the equals sign: an inherited A=1 is dropped when the caller passes A=2, so
        // the child sees one value.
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
        // Truncated at each start, so the files hold the output of the latest run only.
        posix_spawn_file_actions_addopen(&actions, 1, (dir + "/out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir + "/err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        // Returns an error number directly and leaves errno out of it. The child is the launcher's
        // program if there is one, otherwise the game.
        int rc = posix_spawnp(&pid, argStore[0].c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0) << "cannot start " << argStore[0];
        return rc == 0 ? pid : -1;
    }

    RunResult Finish(pid_t pid) {
        RunResult r;
        int status = 0;
        // The check on pid matters because waitpid with -1 would wait for any child. A process
        // ended by a signal is reported as a shell does it: SIGKILL is 9, giving 137.
        if (pid > 0 && waitpid(pid, &status, 0) == pid)
            r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // Read after the wait, when the process has written all it will.
        r.out = ReadFile(dir + "/out.txt");
        r.err = ReadFile(dir + "/err.txt");
        return r;
    }

    RunResult Exec(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        return Finish(Start(args, env));
    }

    std::string dir;
    int scripts = 0;
    // Empty by default; has to be filled before Start to take effect.
    std::vector<std::string> launcher;
};

}  // namespace e2e
