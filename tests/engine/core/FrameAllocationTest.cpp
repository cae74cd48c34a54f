// A steady frame (updates, waiting routines, event dispatch, phase hooks) allocates nothing.
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

namespace {

// Heap allocations are counted while a populated scene runs, to show that a settled frame makes
// none. Either the address sanitizer's hooks or a replaced operator new report to Note, which
// counts only while the calling thread has its flag on. The test builds the scene, lets three
// frames settle it, then counts over a hundred more.
thread_local bool t_counting = false;
std::atomic<long> g_allocations{0};

// Runs inside an allocation, so it must not allocate itself.
void Note() {
    if (t_counting) ++g_allocations;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                        void (*)(const volatile void*));
namespace {
void OnMalloc(const volatile void*, size_t) { Note(); }
void OnFree(const volatile void*) {}
// Registration happens during static initialisation. The test asserts the result, since a count of
// zero proves nothing without working hooks.
const bool g_hooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
}  // namespace
#else
// Without the sanitizer's hooks: the library's other forms of new forward to this one.
void* operator new(std::size_t n) {
    Note();
    // malloc(0) may return null, which would look like a failure, so a request for zero bytes asks
    // for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the replaced new comes from malloc, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
namespace {
const bool g_hooked = true;
}  // namespace
#endif

namespace {

using testing_support::RuntimeTest;

class Idle : public engine::Component {
public:
    void Update() override {}
    void LateUpdate() override {}
};

class Broadcaster : public engine::Component {
public:
    explicit Broadcaster(engine::Event<int>* ev) : _ev(ev) {}
    void Update() override { _ev->Invoke(++_n); }
    engine::Event<int>* _ev;
    int _n = 0;
};

struct Sink {
    long total = 0;
    void On(int v) { total += v; }
};

// The wait outlasts the whole test, so the routine stays parked.
engine::Routine Sleeper() { co_await engine::WaitForSeconds(1e6); }
engine::Routine Watcher(const bool* flag) { co_await engine::WaitUntil([flag] { return *flag; }); }
engine::Routine Ticker(long* ticks) {
    for (;;) {
        co_await engine::NextFrame();
        ++*ticks;
    }
}

using FrameAllocationTest = RuntimeTest;

TEST_F(FrameAllocationTest, SteadyFramesAllocateNothing) {
    ASSERT_TRUE(g_hooked);
    auto& runtime = rt->runtime();
    for (int i = 0; i < 100; ++i) engine::GameObject::Create("Idle")->AddComponent<Idle>();

    engine::Event<int> ev;
    Sink sinks[50];
    for (auto& s : sinks) ev.Add(&s, &Sink::On);
    auto* host = engine::GameObject::Create("Host")->AddComponent<Broadcaster>(&ev);

    bool never = false;
    long ticks = 0;
    for (int i = 0; i < 50; ++i) host->StartCoroutine(Sleeper());
    for (int i = 0; i < 20; ++i) runtime.Routines().Start(Watcher(&never), nullptr);
    host->StartCoroutine(Ticker(&ticks));
    int hookRuns = 0;
    runtime.AddPhaseHook(engine::FramePhase::Animation, [&hookRuns] { ++hookRuns; });

    rt->Frames(3);  // starts run and containers reach their size
    g_allocations = 0;
    t_counting = true;
    rt->Frames(100);
    // Counting stops before the expectations, which may allocate on their own.
    t_counting = false;

    EXPECT_EQ(g_allocations.load(), 0);
    // 3 settling frames and 100 counted ones.
    EXPECT_EQ(ticks, 103);
    EXPECT_EQ(hookRuns, 103);
    // The broadcaster sends 1, 2, 3 up to 103, which add up to 5356.
    EXPECT_EQ(sinks[49].total, 103L * 104 / 2);
    // 50 sleepers, 20 watchers and one ticker, so none has ended early.
    EXPECT_EQ(runtime.Routines().RunningCount(), 71u);
}

}  // namespace
