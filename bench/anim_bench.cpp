// Advancing running tweens by one frame: 1,200 tweens (the start-up capacity), as plain float
// tweens, as transform moves, and inside sequences. Each benchmark also reports the heap
// allocations made per frame (expected 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// Counting allocations replaces the global allocator, which the address sanitiser forbids; a
// sanitised build reports -1.
#ifndef __SANITIZE_ADDRESS__
#define ANIM_BENCH_COUNTS_ALLOCATIONS 1
// g++ pairs the replaced operators with malloc/free wrongly and warns; the pairing here is consistent.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

constexpr int kTweens = 1200;
constexpr float kFrame = 1.f / 60;

void Measure(benchmark::State& state, engine::TweenManager& tweens) {
    tweens.Update(kFrame, kFrame);  // first frame reads the start values
    long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        ++frames;
    }
    [[maybe_unused]] long long made = g_allocations.load() - before;
#ifdef ANIM_BENCH_COUNTS_ALLOCATIONS
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(frames));
#else
    state.counters["allocs_per_frame"] = -1;
#endif
    state.counters["tweens"] = static_cast<double>(kTweens);
}

void BM_FloatTweens(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    engine::Tweens::SetCapacity(kTweens, 500);
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.5f + 0.001f * i)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    Measure(state, engine::TweenManager::Instance());
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens);

void BM_TransformMoves(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    engine::Tweens::SetCapacity(kTweens, 500);
    for (int i = 0; i < kTweens; ++i) {
        auto* go = engine::GameObject::Create("Cell");
        engine::Tweens::LocalMove(go->transform(), {100, 50, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    Measure(state, engine::TweenManager::Instance());
}
BENCHMARK(BM_TransformMoves);

// 300 popup-like sequences of a move joined with a scale, then a fade and a callback.
void BM_TweensInSequences(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    engine::Tweens::SetCapacity(kTweens, 500);
    std::vector<float> values(kTweens, 0.f);
    int calls = 0;
    for (int s = 0; s < kTweens / 4; ++s) {
        auto seq = engine::Tweens::NewSequence();
        for (int k = 0; k < 4; ++k) {
            float* v = &values[static_cast<size_t>(s * 4 + k)];
            auto t = engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.4f);
            if (k == 1) seq.Join(t);
            else seq.Append(t);
        }
        seq.AppendCallback([&calls] { ++calls; }).SetLoops(-1, engine::LoopType::Restart);
    }
    Measure(state, engine::TweenManager::Instance());
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_TweensInSequences);

}  // namespace

BENCHMARK_MAIN();
