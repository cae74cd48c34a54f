// The configuration layer. Budgets: loading the default balance and folding it into a game mode's
// bundle under 20 ms; a row lookup by id and the merge rule take constant time (indexed rows).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/GameConfig.h"
#include "BuildPaths.h"

namespace {

engine::RuntimeOptions Options() {
    engine::Log::SetConsoleEnabled(false);
    engine::RuntimeOptions options;
    options.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
    return options;
}

// Reads "Configs/GameConfig" with its default balance afresh and builds the default mode's bundle.
void BM_LoadDefaultBalanceAndFold(benchmark::State& state) {
    engine::Runtime rt(Options());
    for (auto _ : state) {
        rt.Assets().ClearCache();
        auto cfg = game::GameConfig::GetByPath(game::GameConfig::TemplatePath());
        auto bundle = cfg->MakeConfigForGameMode(game::EGameMode::Default);
        benchmark::DoNotOptimize(bundle->ObjectsConfig().GetObjectGroup("wood").LastItemLevel());
    }
}
BENCHMARK(BM_LoadDefaultBalanceAndFold)->Unit(benchmark::kMillisecond);

// A table of `n` rows in chains of ten; lookups of ids spread over the table.
struct Table {
    std::unique_ptr<game::ObjectsConfig> objects;
    std::vector<std::string> ids;
    explicit Table(int n) {
        std::vector<game::ObjectItemModel> rows;
        for (int i = 0; i < n; ++i) {
            game::ObjectItemModel r;
            r.Id = "obj" + std::to_string(i);
            r.Type = "chain" + std::to_string(i / 10);
            r.ChainLevel = i % 10 + 1;
            rows.push_back(r);
            ids.push_back(r.Id);
        }
        objects = std::make_unique<game::ObjectsConfig>(rows, std::vector<game::GenQueueModel>{}, "bench");
    }
};

void BM_ObjectById(benchmark::State& state) {
    engine::Runtime rt(Options());
    Table table(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.objects->GetObjectItemById(table.ids[i]));
        i = (i + 7919) % table.ids.size();
    }
}
BENCHMARK(BM_ObjectById)->Arg(200)->Arg(2000)->Arg(20000);

void BM_CanBeMerged(benchmark::State& state) {
    engine::Runtime rt(Options());
    Table table(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        const auto* row = table.objects->GetObjectItemById(table.ids[i]);
        game::ObjectMergeState a{row}, b{row};
        benchmark::DoNotOptimize(table.objects->CanBeMerged(a, &b));
        i = (i + 7919) % table.ids.size();
    }
}
BENCHMARK(BM_CanBeMerged)->Arg(200)->Arg(2000)->Arg(20000);

}  // namespace

BENCHMARK_MAIN();
