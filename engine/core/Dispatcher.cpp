/*
 * Runs the posted actions on the draining thread, logging any that throw so the rest still run.
 */
#include "engine/core/Dispatcher.h"

#include "engine/core/Log.h"

namespace engine {

void Dispatcher::Drain() {
    if (!_queued.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(_mutex);
        // Swapping keeps the lock short and lets an action call Post without deadlock, as it runs
        // after the mutex is released.
        std::swap(_actions, _backlog);
        _queued.store(false, std::memory_order_release);
    }
    for (auto& a : _actions) {
        if (!a) continue;
        try {
            a();
        } catch (const std::exception& e) {
            Log::Exception(e, "Dispatcher -> Drain");
        } catch (...) {
            Log::Exception("unknown exception", "Dispatcher -> Drain");
        }
    }
    // Leaves an empty list for the next swap to hand to the posters.
    _actions.clear();
}

}  // namespace engine
