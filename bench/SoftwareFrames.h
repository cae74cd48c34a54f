#pragma once
// For the screen benchmarks: whole runtime frames drawn by the software back-end at the game's
// size, warm (the first frame is drawn before timing), with allocations per frame and the draw
// list's length. BRINDLEMOOR_BENCH_PNG=path writes that first frame as a picture, to look at.
// It counts allocations (bench/AllocationCounter.h): include it in one source of a program only.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "bench/AllocationCounter.h"
#include "BuildPaths.h"

namespace bench_screens {

inline void SoftwareFrames(benchmark::State& state, engine::Runtime& rt) {
    engine::Renderer renderer;
    renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS);
    engine::SoftwareDevice device;
    auto& list = rt.Service<engine::DrawList>();
    rt.Frame(1.f / 60.f);
    renderer.Render(list, device, 540, 960);
    if (const char* png = std::getenv("BRINDLEMOOR_BENCH_PNG")) device.Target().SavePng(png);
    long frames = 0;
    const long before = bench_alloc::Count();
    for (auto _ : state) {
        rt.Frame(1.f / 60.f);
        renderer.Render(list, device, 540, 960);
        benchmark::DoNotOptimize(device.Target().data());
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(frames);
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

}  // namespace bench_screens
