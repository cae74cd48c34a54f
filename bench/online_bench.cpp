// The leaderboard on loopback, through the game's client and its own backend with 1,200 players:
// the top 100 rows (budget 5 ms), the rows around the player (2 ms), and a cold login to the first
// page's rows (100 ms). Each iteration runs frames until the answer arrives on the main thread.
// The two queries also run against a backend that ranks every player on every query (`naive_ms`,
// ratio `x_naive`), the way it did before it kept each week's ranking.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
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
    bool naive = false;

    explicit OnlineWorld(bool naive = false) : naive(naive) {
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
        // The backend starts with the first call and reads the switch then.
        if (naive) setenv("BRINDLEMOOR_BACKEND_NAIVE_RANKING", "1", 1);
        game::PlayFabController::Instance()->Login();
        Until([] { return game::PlayFabController::IsAvailable(); });
        unsetenv("BRINDLEMOOR_BACKEND_NAIVE_RANKING");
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

using Query = std::function<void(OnlineWorld&)>;

void Top100(OnlineWorld& world, size_t* rows) {
    bool done = false;
    game::PlayFabLeaderboardController::GetCustomLeaderboard("Weekly_Android", 100, std::nullopt,
                                                             [&](const auto& r, auto, int) {
                                                                 if (rows) *rows = r ? r->size() : 0;
                                                                 done = true;
                                                             });
    world.Until([&] { return done; });
}

void AroundOne(OnlineWorld& world) {
    bool done = false;
    game::PlayFabLeaderboardController::GetLeaderboardAroundPlayer("Weekly_Android", 1, std::nullopt,
                                                                   [&](const auto&, auto, int) { done = true; });
    world.Until([&] { return done; });
}

// Milliseconds one query takes on average against the naive backend.
double NaiveMs(const Query& query) {
    OnlineWorld world(true);
    world.Login();
    query(world);  // warm
    constexpr int kRuns = 30;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) query(world);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

// Times `query` against the backend as shipped, beside the naive one.
void Measure(benchmark::State& state, const Query& query) {
    const double naive = NaiveMs(query);
    OnlineWorld world;
    world.Login();
    query(world);  // warm
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        query(world);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double mean = state.iterations() > 0 ? total / double(state.iterations()) : 0;
    state.counters["naive_ms"] = naive;
    state.counters["x_naive"] = mean > 0 ? naive / mean : 0;
}

void BM_Top100Rows(benchmark::State& state) {
    size_t rows = 0;
    Measure(state, [&rows](OnlineWorld& w) { Top100(w, &rows); });
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_Top100Rows)->Unit(benchmark::kMillisecond);

void BM_AroundPlayer(benchmark::State& state) { Measure(state, [](OnlineWorld& w) { AroundOne(w); }); }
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
