// The game's core services per frame: routine executor, the minute clock's tick, the app event bus.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/AppCallbacksManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/GameStateController.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/TimeController.h"

namespace {

std::unique_ptr<engine::Runtime> MakeRuntime() {
    engine::Log::SetConsoleEnabled(false);
    auto rt = std::make_unique<engine::Runtime>();
    rt->SetClock(std::make_unique<engine::TestClock>());
    return rt;
}

struct Listener {
    double minutes = 0;
    int events = 0;
    void OnTick(float m) { minutes += m; }
    void OnEvent(game::EAppEvent, const std::any&) { ++events; }
};

// A frame with the services made and nothing to do but the minute tick to a few subscribers.
void BM_CoreServicesIdleFrame(benchmark::State& state) {
    auto rt = MakeRuntime();
    game::AppCallbacksManager::Instance();
    game::AppEventsController::Instance();
    game::RoutineExecutor::Instance();
    game::TimeController::Instance();
    game::GameStateController::Instance()->Initialize();
    Listener listeners[3];
    for (auto& l : listeners) game::TimeController::OnUpdate().Add(&l, &Listener::OnTick);
    rt->Frame(1.f / 60.f);
    rt->Frame(1.f / 60.f);
    for (auto _ : state) rt->Frame(1.f / 60.f);
    benchmark::DoNotOptimize(listeners[0].minutes);
}
BENCHMARK(BM_CoreServicesIdleFrame);

// One post on the bus reaching 50 listeners (the log line included, with the console off).
void BM_BusPostTo50Listeners(benchmark::State& state) {
    auto rt = MakeRuntime();
    game::AppEventsController::Instance();
    Listener listeners[50];
    for (auto& l : listeners) game::AppEventsController::onHappenedGlobalAction().Add(&l, &Listener::OnEvent);
    for (auto _ : state) game::AppEventsController::LogAction(game::EAppEvent::MergeObjects);
    benchmark::DoNotOptimize(listeners[0].events);
}
BENCHMARK(BM_BusPostTo50Listeners);

}  // namespace

BENCHMARK_MAIN();
