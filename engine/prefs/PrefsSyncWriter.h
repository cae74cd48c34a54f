#pragma once
// Makes a WAL prefs database durable off the caller's thread. Request() only notes that a sync is
// wanted and wakes a thread of the writer's own, which checkpoints the WAL on a connection of its own
// (a checkpoint syncs the WAL, then the database file). Requests that arrive while it works are
// folded into its next checkpoint. The checkpoint is passive: it never takes the write lock, so the
// commits on the caller's thread never wait for a sync.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/prefs/PrefsWriteFailures.h"

struct sqlite3;

namespace engine {

class PrefsSyncWriter {
public:
    explicit PrefsSyncWriter(std::string path);
    // Finishes every request made so far, then stops.
    ~PrefsSyncWriter();
    PrefsSyncWriter(const PrefsSyncWriter&) = delete;
    PrefsSyncWriter& operator=(const PrefsSyncWriter&) = delete;

    void Request();
    // Blocks until every request made before the call is done.
    void Finish();

private:
    void Run();
    // Checkpoints until every frame the WAL held when it began is in the database file.
    void SyncOnce();
    bool OpenConnection();

    std::string _path;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    uint64_t _requested = 0;
    uint64_t _completed = 0;
    bool _stop = false;
    bool _waiting = false;  // the thread sleeps until woken: only then does a request wake it
    std::thread _thread;  // started with the first request
    sqlite3* _db = nullptr;                      // used by the writer's thread only
    PrefsWriteFailures _failures{"PrefsSyncWriter"};  // likewise
};

}  // namespace engine
