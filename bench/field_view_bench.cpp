// The field screen with 63 busy cells. Budgets: a layout pass plus a hit-test and the nearest-anchor
// search of one pointer position under 100 us; a whole warm frame of the screen (input, layout, draw
// list) drawn by the software back-end within a 60 fps frame (16.7 ms), with its allocation count,
// also with the top bar and the quests popup open over the field.
// BRINDLEMOOR_BENCH_PNG=path also writes the frame as a picture, to look at.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/field/UIFieldController.h"
#include "game/screens/FieldScreen.h"
#include "bench/AllocationCounter.h"
#include "bench/BusyFieldScreen.h"
#include "BuildPaths.h"

namespace {

void BM_FieldLayoutAndHitTest(benchmark::State& state) {
    bench_screens::BusyFieldScreen busy;
    if (!busy.screen || !busy.screen->FieldView()) {
        state.SkipWithError("no field screen");
        return;
    }
    auto* registry = engine::CanvasUpdateRegistry::Find();
    auto* view = busy.screen->FieldView();
    int slot = 0;
    const engine::Vector2 home = busy.screen->Board()->anchoredPosition();
    for (auto _ : state) {
        engine::Vector2 point;
        busy.screen->CellScreenPoint(game::FieldSize::Column(slot), game::FieldSize::Row(slot) % game::FieldSize::Rows,
                                     point);
        ++slot;
        // The board moved (a safe-area change, a banner): everything is laid out again.
        busy.screen->Board()->set_anchoredPosition(home + engine::Vector2{(slot & 1) ? 0.5f : 0.f, 0});
        registry->PerformLayout();
        engine::RaycastResult hit;
        engine::GraphicRaycaster::Raycast(point, hit);
        engine::Vector3 world;
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(view->CanvasRect(), point, world);
        benchmark::DoNotOptimize(view->FindNearestCells(world));
        benchmark::DoNotOptimize(hit.gameObject.get());
    }
}
BENCHMARK(BM_FieldLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_FieldScreenSoftwareFrame(benchmark::State& state) {
    bench_screens::BusyFieldScreen busy(state.range(0) != 0);
    if (!busy.screen) {
        state.SkipWithError("no field screen");
        return;
    }
    engine::Renderer renderer;
    renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS);
    engine::SoftwareDevice device;
    auto& list = busy.rt->Service<engine::DrawList>();
    busy.rt->Frame(1.f / 60.f);
    renderer.Render(list, device, 540, 960);  // caches warm, as in every frame after the first
    if (const char* png = std::getenv("BRINDLEMOOR_BENCH_PNG")) device.Target().SavePng(png);
    long frames = 0;
    const long before = bench_alloc::Count();
    for (auto _ : state) {
        busy.rt->Frame(1.f / 60.f);
        renderer.Render(list, device, 540, 960);
        benchmark::DoNotOptimize(device.Target().data());
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(frames);
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
// 0: the field alone; 1: with the top bar and the quests popup over it.
BENCHMARK(BM_FieldScreenSoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
