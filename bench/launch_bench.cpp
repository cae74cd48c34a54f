// Headless launch to a loaded game shell, and on to a field that took a tap and a merge, measured as
// the CPU time of the whole process (user + system): start-up, assets, the loading stages, the menu's
// first-launch start, the shell's loads and the field screen's first frames. The frames spent in the
// waits the game prescribes are included, so the figure is an upper bound of the budget (150 ms of
// CPU beyond those waits).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "BuildPaths.h"

extern char** environ;

namespace {

double ChildCpuMs(const rusage& before, const rusage& after) {
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return (ms(after.ru_utime) - ms(before.ru_utime)) + (ms(after.ru_stime) - ms(before.ru_stime));
}

void RunLaunch(benchmark::State& state, const std::string& play) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("brindlemoor-launch-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script = (dir / "launch.txt").string();
    // A fresh data folder each time: a first launch, which starts the game from the menu by itself.
    std::ofstream(script) << play;
    double totalMs = 0;
    int failures = 0;
    for (auto _ : state) {
        const std::string data = (dir / "data").string();
        fs::remove_all(data);
        std::vector<std::string> args = {BRINDLEMOOR_BINARY, "--headless", "--data-dir", data, "--seed", "1",
                                         "--script", script};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        rusage before{}, after{};
        getrusage(RUSAGE_CHILDREN, &before);
        pid_t pid = -1;
        int status = 0;
        if (posix_spawn(&pid, BRINDLEMOOR_BINARY, &actions, nullptr, argv.data(), environ) == 0)
            waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        getrusage(RUSAGE_CHILDREN, &after);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
        const double ms = ChildCpuMs(before, after);
        totalMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["cpu_ms"] = totalMs / static_cast<double>(state.iterations());
    state.counters["failed_runs"] = failures;
    fs::remove_all(dir);
}
void BM_HeadlessLaunchToGameShell(benchmark::State& state) {
    RunLaunch(state, "wait 4\nexpect-scene L2_Game\nexpect-scene L4_Gameplay\n");
}
BENCHMARK(BM_HeadlessLaunchToGameShell)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The field is playable: a cell takes a tap and a drag merges (the shipped first field).
void BM_HeadlessLaunchToPlayedField(benchmark::State& state) {
    RunLaunch(state, "wait 4\nexpect-scene L4_Gameplay\ntap-cell 3 4\ndrag 2 4 4 4\n");
}
BENCHMARK(BM_HeadlessLaunchToPlayedField)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
