// The leaderboard on loopback, through the game's client and its own backend with 1,200 players:
// the top 100 rows (budget 5 ms), the rows around the player (2 ms), and a cold login to the first
// page's rows (100 ms). Each iteration runs frames until the answer arrives on the main thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/PrefsManager.h"
#include "game/online/OnlineSettings.h"
#include "game/online/PlayFabAuthController.h"
#include "game/online/PlayFabController.h"
#include "game/online/PlayFabLeaderboardController.h"

namespace {

struct OnlineWorld {
    std::string dir;
    std::unique_ptr<engine::Runtime> runtime;

    OnlineWorld() {
        engine::Log::SetConsoleEnabled(false);
        std::string templ = (std::filesystem::temp_directory_path() / "online-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
        dir = templ;
        engine::RuntimeOptions o;
        o.dataDir = dir;
        o.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
        runtime = std::make_unique<engine::Runtime>(o);
        game::OnlineSettings::Configure(dir);
        game::PlayFabController::SetIsEnable(true);
    }
    void Login() {
        game::PlayFabController::Instance()->Login();
        Until([] { return game::PlayFabController::IsAvailable(); });
    }
    template <class F>
    void Until(F done) {
        for (int i = 0; i < 2000000 && !done(); ++i) runtime->Frame(1.f / 60.f);
        if (!done()) throw std::runtime_error("the backend did not answer");
    }
    ~OnlineWorld() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_Top100Rows(benchmark::State& state) {
    OnlineWorld world;
    world.Login();
    size_t rows = 0;
    for (auto _ : state) {
        bool done = false;
        game::PlayFabLeaderboardController::GetCustomLeaderboard("Weekly_Android", 100, std::nullopt,
                                                                 [&](const auto& r, auto, int) {
                                                                     rows = r ? r->size() : 0;
                                                                     done = true;
                                                                 });
        world.Until([&] { return done; });
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_Top100Rows)->Unit(benchmark::kMillisecond);

void BM_AroundPlayer(benchmark::State& state) {
    OnlineWorld world;
    world.Login();
    for (auto _ : state) {
        bool done = false;
        game::PlayFabLeaderboardController::GetLeaderboardAroundPlayer("Weekly_Android", 1, std::nullopt,
                                                                       [&](const auto&, auto, int) { done = true; });
        world.Until([&] { return done; });
    }
}
BENCHMARK(BM_AroundPlayer)->Unit(benchmark::kMillisecond);

// From a logged-out game with its backend running to the first page's rows in hand.
void BM_LoginToFirstPage(benchmark::State& state) {
    OnlineWorld world;
    world.Login();
    for (auto _ : state) {
        game::PlayFabController::Instance()->Logout();
        bool done = false;
        world.Login();
        game::PlayFabLeaderboardController::GetCustomLeaderboard("Weekly_Android", 100, std::nullopt,
                                                                 [&](const auto&, auto, int) { done = true; });
        world.Until([&] { return done; });
    }
}
BENCHMARK(BM_LoginToFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
