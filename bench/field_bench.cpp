// The field's per-object timers. Budgets: a tick of a full field (generators, boosters, bubbles,
// timers in all 63 slots) under 20 us and free of allocations; the offline catch-up after a minute
// and after 30 days alike under 50 us, one pass whatever the absence, and at least 10^4 times faster
// than replaying the same field minute by minute over the same span (the `x_replay` counter).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/FieldSize.h"
#include "game/core/TimeController.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/GameFieldSaveModel.h"
#include "bench/AllocationCounter.h"
#include "tests/game/field/FieldFixture.h"
#include "BuildPaths.h"


namespace {

engine::RuntimeOptions Options() {
    engine::Log::SetConsoleEnabled(false);
    engine::RuntimeOptions options;
    options.assetsDir = BRINDLEMOOR_SOURCE_ASSETS;
    return options;
}

struct BusyField {
    std::shared_ptr<game::GameConfigModel> bundle = field_test::MakeBundle();
    game::GameFieldDataController store;
    explicit BusyField(float timers) {
        store.Initialize(nullptr, {}, false, bundle.get());
        const auto& objects = bundle->ObjectsConfig();
        const char* kinds[] = {"toolbox01", "chest01", "booster01", "wood02", "toolbox01", "feeder02"};
        for (int i = 0; i < game::FieldSize::Slots; ++i) {
            const char* id = kinds[i % 6];
            auto cell = std::make_shared<game::FieldObjectCell>(
                objects.GetObjectItemById(id), std::pair{game::FieldSize::Column(i), game::FieldSize::Row(i)});
            store.TryAddObjectOnField(cell, {game::FieldSize::Column(i), game::FieldSize::Row(i)});
            switch (i % 6) {
                case 0: cell->CurrentCap = 0; cell->ReloadingLeftTime = timers; break;   // reloading
                case 1: cell->ReloadingLeftTime = timers; break;                          // opening chest
                case 2: cell->ReloadingLeftTime = timers; break;                          // running booster
                case 3: cell->SetBubbleState(timers, game::EInventoryItem::NONE); break;  // bubble
                case 4: cell->CurrentCap = 5; break;                                      // passive refill
                default: break;                                                           // waiting to be fed
            }
        }
    }
    ~BusyField() {
        store.ClearField();
        store.Unsubscribe();
    }
    void Tick(float minutes) {
        for (const auto& c : store.ObjectCells())
            if (c) c->OnUpdate(minutes, false);
    }
};

// One frame at 60 fps: timers long enough that nothing ends while it runs.
void BM_FieldTickFull(benchmark::State& state) {
    engine::Runtime rt(Options());
    BusyField field(1e9f);
    const long before = bench_alloc::Count();
    for (auto _ : state) field.Tick(1.f / 3600.f);
    state.counters["allocs_per_tick"] =
        static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(field.store.CountActiveObjects());
}
BENCHMARK(BM_FieldTickFull)->Unit(benchmark::kMicrosecond);

// The catch-up after an absence of `range(0)` minutes, on a fresh busy field each time.
void BM_FieldOfflineCatchUp(benchmark::State& state) {
    engine::Runtime rt(Options());
    const float minutes = static_cast<float>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<BusyField>(30.f);
        state.ResumeTiming();
        field->Tick(minutes);
        state.PauseTiming();
        field.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FieldOfflineCatchUp)->Arg(1)->Arg(30 * 24 * 60)->Unit(benchmark::kMicrosecond);

// The same full field ticked through the rules object: booster neighbourhoods included.
void BM_FieldControllerTick(benchmark::State& state) {
    engine::Runtime rt(Options());
    BusyField field(1e9f);
    field.store.LastActiveDate = game::TimeController::GetCurrentTime();
    game::FieldController rules(&field.store, nullptr, field.bundle.get());
    rules.OnUpdate(1.f / 3600.f);  // the first tick lists the boosters' neighbours
    const long warm = bench_alloc::Count();
    for (int i = 0; i < 1000; ++i) rules.OnUpdate(1.f / 3600.f);
    state.counters["allocs_in_1000_ticks"] = static_cast<double>(bench_alloc::Count() - warm);
    const long before = bench_alloc::Count();
    for (auto _ : state) rules.OnUpdate(1.f / 3600.f);
    state.counters["allocs_per_tick"] =
        static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(state.iterations());
    rules.Reset();
}
BENCHMARK(BM_FieldControllerTick)->Unit(benchmark::kMicrosecond);

// A busy field with its rules object, as a field already in play: its boosters' neighbours listed.
struct FieldInPlay {
    std::unique_ptr<BusyField> field = std::make_unique<BusyField>(30.f);
    std::unique_ptr<game::FieldController> rules;
    explicit FieldInPlay(double minutesAway) {
        field->store.LastActiveDate = game::TimeController::GetCurrentTime();
        rules = std::make_unique<game::FieldController>(&field->store, nullptr, field->bundle.get());
        rules->OnUpdate(0.f);
        field->store.LastActiveDate = game::TimeController::GetCurrentTime().AddMinutes(-minutesAway);
    }
    ~FieldInPlay() {
        rules->Reset();
        rules.reset();
        field.reset();
    }
};

// The naive way, for the ratio: the same field replayed minute by minute over the same span. Slow
// for a month, so measured once per span and process.
double ReplaySeconds(int minutes) {
    static std::map<int, double> measured;
    if (auto it = measured.find(minutes); it != measured.end()) return it->second;
    constexpr int kRuns = 3;
    double total = 0;
    for (int run = 0; run < kRuns; ++run) {
        FieldInPlay play(minutes);
        const auto start = std::chrono::steady_clock::now();
        for (int m = 0; m < minutes; ++m) play.rules->OnUpdate(1.f);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return measured[minutes] = total / kRuns;
}

// The rules object's catch-up after `range(0)` minutes away, on a fresh busy field each time, beside
// the minute-by-minute replay of the same span (`replay_us`, and `x_replay` the ratio).
void BM_FieldControllerCatchUp(benchmark::State& state) {
    engine::Runtime rt(Options());
    const int minutes = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto play = std::make_unique<FieldInPlay>(minutes);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        play->rules->CallOnNewLaunch();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        play.reset();
        state.ResumeTiming();
    }
    const double replay = ReplaySeconds(minutes);
    state.counters["replay_us"] = replay * 1e6;
    state.counters["x_replay"] = replay / (total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FieldControllerCatchUp)->Arg(1)->Arg(30 * 24 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
