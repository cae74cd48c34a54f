// The location view. Budgets: a warm frame of location 8 finished, its bars up, drawn by the
// software back-end within a 60 fps frame (16.7 ms) ("location frame"); every frame of the camera
// move into the location and back under 16.7 ms, none over 50 ms ("switch", the slowest frame as a
// counter, in wall time and in this thread's processor time); building a location's object and its
// first preparation under 10 ms ("load").
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareDevice.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationScreenManager.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/locations/LocationUpgradesTemplate.h"
#include "game/locations/LocationUpgradesViewController.h"
#include "game/locations/ResourcesLocationLoader.h"
#include "game/screens/GameScreens.h"
#include "bench/BusyFieldScreen.h"
#include "tests/game/field/FieldFixture.h"
#include "BuildPaths.h"

namespace {

using Clock = std::chrono::steady_clock;

// This thread's processor time in milliseconds: a frame's own work, whatever else the machine runs.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A runtime with the game scene's screens and the location scene, location 8 finished and shown.
struct LocationScreen : bench_screens::LocationSceneScreen {
    LocationScreen()
        : LocationSceneScreen("brindlemoor-bench-location-", [] {
              auto* locations = game::GameDataController::LocationDataController();
              while (locations->CurrentLocationId() < game::LocationDataController::LastLocation)
                  locations->IncLocation();
              for (auto slot : game::LocationUpgradesItems::GetItemKeys())
                  locations->CurrentLocationItem()->UpgradesItems()->SetUpgradeState(slot, game::EUpgradeState::Fourth);
          }) {}
};

void BM_LocationFrame(benchmark::State& state) {
    LocationScreen screen;
    if (!screen.view || screen.view->IsGameScreen()) {
        state.SkipWithError("no location view");
        return;
    }
    engine::Renderer renderer;
    renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS);
    engine::SoftwareDevice device;
    auto& list = screen.rt->Service<engine::DrawList>();
    screen.rt->Frame(1.f / 60.f);
    renderer.Render(list, device, 540, 960);
    if (const char* png = std::getenv("BRINDLEMOOR_BENCH_PNG")) device.Target().SavePng(png);
    for (auto _ : state) {
        screen.rt->Frame(1.f / 60.f);
        renderer.Render(list, device, 540, 960);
        benchmark::DoNotOptimize(device.Target().data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_LocationFrame)->Name("location frame")->Unit(benchmark::kMillisecond);

// One iteration: the move back to the field and into the location again, every frame drawn.
void BM_LocationSwitch(benchmark::State& state) {
    LocationScreen screen;
    if (!screen.view || screen.view->IsGameScreen()) {
        state.SkipWithError("no location view");
        return;
    }
    engine::Renderer renderer;
    renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS);
    engine::SoftwareDevice device;
    auto& list = screen.rt->Service<engine::DrawList>();
    double slowest = 0, slowestCpu = 0;
    long frames = 0;
    auto frame = [&] {
        const auto t0 = Clock::now();
        const double cpu0 = ThreadCpuMs();
        screen.rt->Frame(1.f / 60.f);
        renderer.Render(list, device, 540, 960);
        slowestCpu = std::max(slowestCpu, ThreadCpuMs() - cpu0);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        ++frames;
    };
    for (auto _ : state) {
        screen.view->SwitchToGameScreen(true, {});
        while (screen.view->IsSwitchingScreen()) frame();
        screen.view->SwitchToLocationScreen(true, false, false, {}, {}, game::EUpgradeItem::None);
        frame();
        while (screen.view->IsSwitchingScreen()) frame();
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["slowest_frame_cpu_ms"] = slowestCpu;
    state.counters["frames_per_switch"] = static_cast<double>(frames) / static_cast<double>(state.iterations()) / 2;
}
BENCHMARK(BM_LocationSwitch)->Name("switch")->Unit(benchmark::kMillisecond);

void BM_LocationLoad(benchmark::State& state) {
    LocationScreen screen;
    if (!screen.view) {
        state.SkipWithError("no location scene");
        return;
    }
    auto* location = game::GameDataController::LocationDataController()->CurrentLocationItem();
    auto found = game::LocationUpgradesTemplate::Load(game::ResourcesLocationLoader::PathOf(location->LocationIndex()));
    if (!found) {
        state.SkipWithError("no location template");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* made = found->Instantiate(nullptr);
        auto* objects = made->GetComponent<game::LocationUpgradesViewController>();
        objects->SetState(*location->UpgradesItems(), true, {});
        state.PauseTiming();
        engine::GameObject::DestroyImmediate(made);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LocationLoad)->Name("load")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
