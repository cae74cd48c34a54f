// The main-thread queue: posts from other threads run on the frame loop, in order, exactly once.
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

using testing_support::RuntimeTest;

namespace {

using DispatcherTest = RuntimeTest;

// Producer threads and components post actions to the main-thread queue, and the tests run frames
// to see when those actions execute. A frame drains what was queued before the drain began,
// between Update and LateUpdate, and keeps later posts for the next frame. The actions append to
// plain vectors without a lock, which works only because they all run on the thread that calls
// Frames.
TEST_F(DispatcherTest, ActionsFromOtherThreadsRunOnTheFrameLoopInOrderExactlyOnce) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    auto& dispatcher = rt->runtime().MainThread();
    const auto mainId = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // touched only by the main thread
    std::atomic<int> wrongThread{0};
    // Holds the producers back until all of them exist, so that they post at the same time.
    std::atomic<bool> go{false};
    std::atomic<int> finished{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                // The action runs after this loop has moved on, so t and i are copied. Order is
                // promised per producer only, hence one list for each.
                dispatcher.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++wrongThread;
                    seen[static_cast<size_t>(t)].push_back(i);
                });
                if (i % 97 == 0) std::this_thread::yield();
            }
            ++finished;
        });
    }
    go = true;
    int frames = 0;
    // Frames run while the producers are still posting, so posts and drains overlap. A producer
    // raises finished after its last post, so nothing new arrives once the loop sees all four.
    while (finished.load() < kThreads && frames < 1000000) {
        rt->Frames(1);
        ++frames;
    }
    // Joining comes before the assertions, since destroying a joinable std::thread ends the
    // process.
    for (auto& p : producers) p.join();
    rt->Frames(1);  // what was posted during the last frame runs in the next drain
    EXPECT_FALSE(dispatcher.HasPending());

    EXPECT_EQ(wrongThread.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        // The size check has to stop the test before the loop indexes the list.
        ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[static_cast<size_t>(t)][static_cast<size_t>(i)], i);
    }
    rt->Frames(3);
    for (auto& s : seen) EXPECT_EQ(s.size(), static_cast<size_t>(kPerThread));  // never again
}

TEST_F(DispatcherTest, PostsDuringADrainRunInTheNextOne) {
    auto& dispatcher = rt->runtime().MainThread();
    std::vector<std::string> log;
    dispatcher.Post([&] {
        log.push_back("first");
        dispatcher.Post([&] { log.push_back("posted by first"); });
    });
    // The exception is caught for this one action and logged, and the rest of the batch goes on.
    dispatcher.Post([] { throw std::runtime_error("job failed"); });
    dispatcher.Post(nullptr);  // skipped
    dispatcher.Post([&] { log.push_back("after failure"); });
    EXPECT_TRUE(log.empty());  // never inside Post
    rt->Frames(1);
    // The nested post came in during the drain, so it is absent here and arrives one frame later.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "after failure"}));
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "Dispatcher -> Drain -> job failed"));
    rt->Frames(1);
    EXPECT_EQ(log.back(), "posted by first");
    rt->Frames(1);
    EXPECT_EQ(log.size(), 3u);
}

// The drain sits between Update and LateUpdate.
class Probe : public engine::Component {
public:
    explicit Probe(std::vector<std::string>* log) : _log(log) {}
    void Update() override {
        _log->push_back("update");
        // The action copies the log pointer instead of capturing this, so it does not depend on
        // the component still being alive.
        engine::Runtime::Current().MainThread().Post([l = _log] { l->push_back("action"); });
    }
    void LateUpdate() override { _log->push_back("late"); }
    std::vector<std::string>* _log;
};

TEST_F(DispatcherTest, DrainRunsBetweenUpdateAndLateUpdate) {
    std::vector<std::string> log;
    engine::GameObject::Create("P")->AddComponent<Probe>(&log);
    rt->Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "action", "late"}));
}

}  // namespace
