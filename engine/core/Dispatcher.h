#pragma once
// The main-thread queue: any thread posts, the frame loop drains once per frame by swapping two lists.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
public:
    Dispatcher() {
        _backlog.reserve(8);
        _actions.reserve(8);
    }
    void Post(std::function<void()> action) {
        std::lock_guard lock(_mutex);
        _backlog.push_back(std::move(action));
        _queued.store(true, std::memory_order_release);
    }
    // Runs what was posted before this call; what the actions post runs next frame.
    void Drain();
    bool HasPending() const { return _queued.load(std::memory_order_acquire); }

private:
    std::mutex _mutex;
    std::atomic<bool> _queued{false};
    std::vector<std::function<void()>> _backlog;
    std::vector<std::function<void()>> _actions;
};

}  // namespace engine
