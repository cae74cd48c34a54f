// The tutorial on a full field screen (63 objects). Budgets: one idle call of the field's tick at
// S2_q1_merge1, S6_q3_merge1 and the two pallet steps, the idle hint's pair search for the step's object included,
// under 20 us and without allocations; the static questions views ask every frame, without
// allocations.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/config/FieldSize.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/FieldScreen.h"
#include "game/screens/UITutorial.h"
#include "bench/AllocationCounter.h"
#include "bench/BusyFieldScreen.h"
#include "tests/game/rewards/TutorialRows.h"
#include "BuildPaths.h"

namespace {

using game::ETutorialStep;
using game::TutorialController;

struct TutorialField : bench_screens::BenchRuntime {
    explicit TutorialField(ETutorialStep step)
        : BenchRuntime("brindlemoor-bench-tutorial-",
                       field_test::MakeBundleOf(tutorial_test::TutorialRows(field_test::Rows()))) {
        game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        auto* store = game::GameDataController::GameFieldDataController();
        store->LastActiveDate = rt->Clock().NowLocal();
        // Pairs of the steps' objects among objects of many ids, most of which merge with nothing.
        const char* kinds[] = {"wood02",  "toolbox04", "chest01", "coins03",     "feeder01",         "wt02_spatula",
                               "st02_saw", "food01",   "wt04_hammer", "palletwithmaterials02", "box01"};
        const auto& objects = bundle->ObjectsConfig();
        for (int i = 0; i < game::FieldSize::Slots; ++i) {
            const bool coveredPallet = i == 58 && step == ETutorialStep::S6_q3_waitPM1;
            const char* id = coveredPallet                ? "palletwithmaterials01"
                             : i == 60 || i == 62         ? "wt01_screwdriver"
                             : i == 59 || i == 61         ? "wood01"
                                                          : kinds[i % 11];
            auto cell = std::make_shared<game::FieldObjectCell>(objects.GetObjectItemById(id),
                                                                std::pair{game::FieldSize::Column(i), game::FieldSize::Row(i)});
            if (coveredPallet) cell->Available = false;
            store->TryAddObjectOnField(cell, {game::FieldSize::Column(i), game::FieldSize::Row(i)});
        }
        game::TutorialData::FinishTutorialStep(ETutorialStep::S1_Anna);
        game::TutorialData::FinishTutorialStep(ETutorialStep::S1_Dog);
        for (const auto& row : TutorialController::Chain()) {
            if (row.step == step) break;
            game::TutorialData::FinishTutorialStep(row.step);
        }
        rt->Scenes().RegisterScene("Field", &game::FieldScreen::BuildScene);
        rt->Scenes().LoadScene("Field");
        Frames(60);
    }
};

void BM_TutorialIdleTick(benchmark::State& state) {
    static constexpr ETutorialStep steps[] = {ETutorialStep::S2_q1_merge1, ETutorialStep::S6_q3_merge1,
                                              ETutorialStep::S6_q3_waitPM1, ETutorialStep::S6_q3_waitPM4};
    const ETutorialStep step = steps[state.range(0)];
    TutorialField field(step);
    TutorialController* tutorial = TutorialController::Instance();
    if (TutorialController::Step() != step) {
        state.SkipWithError("the step is not current");
        return;
    }
    tutorial->OnIdle(0.5f);  // the first search makes the hint's room
    long calls = 0;
    const long before = bench_alloc::Count();
    for (auto _ : state) {
        tutorial->OnIdle(0.5f);
        ++calls;
    }
    state.counters["allocs_per_call"] = static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(calls);
    state.SetLabel(engine::EnumToString(TutorialController::Step()));
}
// 0: S2_q1_merge1 (a pair of wt01_screwdriver); 1: S6_q3_merge1 (a pair of wood01); 2: S6_q3_waitPM1
// (a covered pallet to look for); 3: S6_q3_waitPM4 (pallet pairs on the field).
BENCHMARK(BM_TutorialIdleTick)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The pallet steps' search once the idle time passes a second, the finger hidden before each call
// so that every call searches again and shows it (once per showing in play).
void BM_TutorialPalletSearch(benchmark::State& state) {
    const ETutorialStep step = state.range(0) == 0 ? ETutorialStep::S6_q3_waitPM1 : ETutorialStep::S6_q3_waitPM4;
    TutorialField field(step);
    TutorialController* tutorial = TutorialController::Instance();
    game::UITutorial* overlay = game::FieldScreen::Instance() ? game::FieldScreen::Instance()->Tutorial() : nullptr;
    if (TutorialController::Step() != step || !overlay) {
        state.SkipWithError("the step is not current");
        return;
    }
    tutorial->OnIdle(2.f);
    if (!overlay->IsMergeFingerActive()) {
        state.SkipWithError("no finger shown");
        return;
    }
    for (auto _ : state) {
        overlay->HideMergeFinger();
        tutorial->OnIdle(2.f);
    }
    state.SetLabel(engine::EnumToString(TutorialController::Step()));
}
BENCHMARK(BM_TutorialPalletSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TutorialQuestions(benchmark::State& state) {
    TutorialField field(ETutorialStep::S2_q1_merge1);
    long calls = 0;
    const long before = bench_alloc::Count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TutorialController::Active());
        benchmark::DoNotOptimize(TutorialController::Step());
        benchmark::DoNotOptimize(TutorialController::CanUseGen());
        benchmark::DoNotOptimize(TutorialController::CanSpeedUp());
        benchmark::DoNotOptimize(TutorialController::CanHintOnMarkedObject());
        benchmark::DoNotOptimize(TutorialController::CanOpenLevelScreen());
        benchmark::DoNotOptimize(TutorialController::CanOpenShop());
        ++calls;
    }
    state.counters["allocs_per_round"] = static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(calls);
}
// Seven questions a round.
BENCHMARK(BM_TutorialQuestions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
