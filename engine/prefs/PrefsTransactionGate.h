#pragma once
// Which thread holds a prefs store's open transaction, and how many levels deep. Single calls from
// the holder go straight on; single calls from any other thread wait until the transaction ends, so
// they never slip into it; a transaction begun on another thread is refused. The lock is recursive, so
// a row handler of the game's own statement may read and write prefs.
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

namespace engine {

class PrefsTransactionGate {
public:
    using Lock = std::unique_lock<std::recursive_mutex>;

    // The store's lock for one call, taken once no other thread holds a transaction.
    Lock Enter();
    // The store's lock for beginning a level; throws PrefsTransactionError when another thread
    // holds the transaction (`store` names the store in the message).
    Lock EnterToBegin(std::string_view store);
    // The store's lock for ending a level; throws PrefsTransactionError unless this thread holds one.
    Lock EnterToEnd(std::string_view store);

    // The rest need the lock. Depth is 0 when no transaction is open.
    int Depth() const { return _depth; }
    void Push();
    // One level less; the last one lets the other threads' calls in.
    void Pop();

    // Whether the calling thread holds an open transaction (takes the lock itself).
    bool HeldByThisThread();

private:
    std::recursive_mutex _mutex;
    std::condition_variable_any _free;
    std::thread::id _holder;
    int _depth = 0;
};

}  // namespace engine
