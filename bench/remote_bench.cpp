// Typed remote-value reads once the values are in (the way every consumer reads them).
// Budget: under 100 ns per read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/RemoteConfigController.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/ApplicationController.h"
#include "BuildPaths.h"

namespace {

// A runtime whose remote values went through a whole start (defaults, a failed fetch, applied).
struct LoadedRemoteValues {
    std::string dir;
    std::unique_ptr<engine::Runtime> runtime;

    LoadedRemoteValues() {
        engine::Log::SetConsoleEnabled(false);
        // mkdtemp replaces the six X characters in place, so it needs this writable string; the
        // finished name is copied to dir afterwards.
        std::string templ = (std::filesystem::temp_directory_path() / "remote-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
        dir = templ;
        engine::RuntimeOptions o;
        o.dataDir = dir;
        o.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
        runtime = std::make_unique<engine::Runtime>(o);
        game::ApplicationController::InitializeFirebase();
        // Frames are run until the values arrive, 20 at most, which is a third of a second of game
        // time.
        for (int i = 0; i < 20 && !game::RemoteConfigController::IsRemoteLoaded(); ++i) runtime->Frame(1.f / 60.f);
        // Stops the run instead of timing reads made before the values are in.
        if (!game::RemoteConfigController::IsRemoteLoaded()) throw std::runtime_error("the remote values did not load");
    }
    ~LoadedRemoteValues() {
        // The runtime goes first, so it no longer uses the folder when the folder is deleted. The
        // error_code overload reports a failed removal without throwing, which matters in a
        // destructor, where an escaping exception would end the program.
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The library may call this function several times while it looks for an iteration count. Each
// call builds a new world, but outside the timed loop.
void BM_ReadInt(benchmark::State& state) {
    LoadedRemoteValues world;
    for (auto _ : state) benchmark::DoNotOptimize(game::RemoteConfigValues::bubble_level());
}
BENCHMARK(BM_ReadInt);

void BM_ReadFloat(benchmark::State& state) {
    LoadedRemoteValues world;
    for (auto _ : state) benchmark::DoNotOptimize(game::RemoteConfigValues::shop_sale_update_intervalH());
}
BENCHMARK(BM_ReadFloat);

void BM_ReadBool(benchmark::State& state) {
    LoadedRemoteValues world;
    for (auto _ : state) benchmark::DoNotOptimize(game::RemoteConfigValues::enable_gem_bubble());
}
BENCHMARK(BM_ReadBool);

void BM_ReadText(benchmark::State& state) {
    LoadedRemoteValues world;
    for (auto _ : state) benchmark::DoNotOptimize(game::RemoteConfigValues::ab_group());
}
BENCHMARK(BM_ReadText);

// A selected campaign that does not hold the key: asked first, then the remote value.
void BM_ReadIntPastACampaign(benchmark::State& state) {
    LoadedRemoteValues world;
    // This campaign holds start_coins_count and not bubble_level, so the read below misses here
    // and goes on to the remote value.
    game::RemoteConfigController::RemoteConfigCampaigns_().SetValues(R"({"spring": {"start_coins_count": "500"}})");
    game::RemoteConfigController::SetCampaign("ua_spring");
    // The same read as in BM_ReadInt, so the difference between the two results is the price of
    // asking the campaign first.
    for (auto _ : state) benchmark::DoNotOptimize(game::RemoteConfigValues::bubble_level());
}
BENCHMARK(BM_ReadIntPastACampaign);

}  // namespace

BENCHMARK_MAIN();
