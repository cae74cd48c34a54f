// Hot paths of the engine core: an idle frame, event dispatch, the routine pass.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace {

// Times three engine loops, each on a runtime of its own from this helper, which turns console
// logging off and swaps in a TestClock. Objects, listeners and routines are made before the timed
// loop, so their creation isn't counted. Item counts turn the results into a rate per component,
// listener or routine.
std::unique_ptr<engine::Runtime> MakeRuntime() {
    engine::Log::SetConsoleEnabled(false);
    auto rt = std::make_unique<engine::Runtime>();
    rt->SetClock(std::make_unique<engine::TestClock>());
    return rt;
}

// The empty overrides leave only the engine's cost of reaching and calling them.
class Idle : public engine::Component {
public:
    void Update() override {}
    void LateUpdate() override {}
};

void BM_FrameIdleComponents(benchmark::State& state) {
    auto rt = MakeRuntime();
    for (int64_t i = 0; i < state.range(0); ++i) engine::GameObject::Create("Idle")->AddComponent<Idle>();
    rt->Frame(1.f / 60.f);  // runs the starts
    for (auto _ : state) rt->Frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameIdleComponents)->Arg(100)->Arg(1000);

struct Sink {
    // 64 bits because the sum 1 + 2 + ... + n passes the 32-bit signed limit at n = 65,536.
    int64_t total = 0;
    void On(int v) { total += v; }
};

void BM_EventDispatch50(benchmark::State& state) {
    auto rt = MakeRuntime();
    engine::Event<int> ev;
    Sink sinks[50];
    for (auto& s : sinks) ev.Add(&s, &Sink::On);
    int v = 0;
    for (auto _ : state) ev.Invoke(++v);
    benchmark::DoNotOptimize(sinks[0].total);
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_EventDispatch50);

// Time moves 1/60 s per pass, so this wait would need 60 billion passes to end.
engine::Routine Sleeper() { co_await engine::WaitForSeconds(1e9); }

void BM_RoutinePass100Waiting(benchmark::State& state) {
    auto rt = MakeRuntime();
    auto& routines = rt->Routines();
    for (int i = 0; i < 100; ++i) routines.Start(Sleeper(), nullptr);
    uint64_t frame = 1;
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        // Ticked directly with a hand-made frame number and time, leaving the rest of a frame out
        // of the measurement.
        routines.Tick(++frame, t, t);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RoutinePass100Waiting);

}  // namespace

BENCHMARK_MAIN();
