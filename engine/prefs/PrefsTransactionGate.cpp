/*
 * Lets a store's calls through one thread at a time and tracks which thread holds the transaction.
 * The Enter methods return the lock itself, which the store keeps for the whole call and under
 * which it uses Push and Pop.
 */
#include "engine/prefs/PrefsTransactionGate.h"

#include <fmt/format.h>

#include "engine/prefs/PrefsTransactionError.h"

namespace engine {

PrefsTransactionGate::Lock PrefsTransactionGate::Enter() {
    Lock lock(_mutex);
    const auto me = std::this_thread::get_id();
    // Waiting releases the mutex, so the holder can finish its transaction; the holder itself
    // passes at any depth.
    _free.wait(lock, [&] { return _depth == 0 || _holder == me; });
    return lock;
}

PrefsTransactionGate::Lock PrefsTransactionGate::EnterToBegin(std::string_view store) {
    Lock lock(_mutex);
    if (_depth > 0 && _holder != std::this_thread::get_id())
        throw PrefsTransactionError(fmt::format(
            "{0} -> BeginTransaction -> another thread holds the open prefs transaction; a transaction "
            "belongs to the thread that opened it",
            store));
    return lock;
}

PrefsTransactionGate::Lock PrefsTransactionGate::EnterToEnd(std::string_view store) {
    Lock lock(_mutex);
    if (_depth == 0 || _holder != std::this_thread::get_id())
        throw PrefsTransactionError(fmt::format(
            "{0} -> EndTransaction -> this thread holds no open prefs transaction", store));
    return lock;
}

void PrefsTransactionGate::Push() {
    if (_depth++ == 0) _holder = std::this_thread::get_id();
}

void PrefsTransactionGate::Pop() {
    if (_depth > 0 && --_depth == 0) {
        _holder = {};
        // Woken threads still need the lock the caller holds, so they reach the store only after
        // EndTransaction returns.
        _free.notify_all();
    }
}

bool PrefsTransactionGate::HeldByThisThread() {
    Lock lock(_mutex);
    return _depth > 0 && _holder == std::this_thread::get_id();
}

}  // namespace engine
