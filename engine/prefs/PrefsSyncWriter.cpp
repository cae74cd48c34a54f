#include "engine/prefs/PrefsSyncWriter.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/prefs/SqlConnection.h"

namespace engine {

namespace {

constexpr int kBusyTimeoutMs = 100;
// A reader of another process can hold frames back from a checkpoint for a while: try again at this
// pace, and give a request up after the limit (the next request tries again).
constexpr auto kRetryPause = std::chrono::milliseconds(5);
constexpr auto kGiveUpAfter = std::chrono::seconds(2);

}  // namespace

PrefsSyncWriter::PrefsSyncWriter(std::string path) : _path(std::move(path)) {}

PrefsSyncWriter::~PrefsSyncWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
    if (_db) sqlite3_close_v2(_db);
}

void PrefsSyncWriter::Request() {
    bool wake = false;
    {
        std::lock_guard lock(_mutex);
        ++_requested;
        if (!_thread.joinable()) {
            _thread = std::thread([this] { Run(); });
            return;
        }
        wake = _waiting;  // a busy writer looks again before it sleeps
    }
    if (wake) _wake.notify_one();
}

void PrefsSyncWriter::Finish() {
    std::unique_lock lock(_mutex);
    const uint64_t target = _requested;
    _done.wait(lock, [&] { return _completed >= target || !_thread.joinable(); });
}

void PrefsSyncWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _waiting = true;
        _wake.wait(lock, [&] { return _stop || _requested > _completed; });
        _waiting = false;
        if (_requested == _completed) break;  // stopping, with nothing left to do
        const uint64_t target = _requested;
        lock.unlock();
        SyncOnce();
        lock.lock();
        _completed = target;
        _done.notify_all();
    }
}

bool PrefsSyncWriter::OpenConnection() {
    if (_db) return true;
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, kBusyTimeoutMs);
        // NORMAL syncs the WAL before each checkpoint and the database file after it. Reading the
        // schema once makes the connection see the WAL.
        rc = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL; SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                          nullptr);
    }
    if (rc != SQLITE_OK) {
        _failures.Failed("Open", "connection", rc,
                         fmt::format("cannot open '{0}' for syncing: {1}", _path, SqlConnection::ErrorText(_db, rc)));
        sqlite3_close_v2(_db);
        _db = nullptr;
        return false;
    }
    _failures.Succeeded("connection");
    return true;
}

void PrefsSyncWriter::SyncOnce() {
    if (!OpenConnection()) return;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        int log = 0, done = 0;
        int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &done);
        if (rc == SQLITE_OK && done >= log) {
            _failures.Succeeded("checkpoint");
            return;
        }
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
            _failures.Failed("Sync", "checkpoint", rc,
                             fmt::format("checkpoint of '{0}' failed: {1}", _path, SqlConnection::ErrorText(_db, rc)));
            return;
        }
        if (std::chrono::steady_clock::now() - start > kGiveUpAfter) {
            Log::Warning(
                "PrefsSyncWriter -> Sync -> '{0}' frames of '{1}' are held back by a reader; the next save tries again",
                log - done, _path);
            return;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

}  // namespace engine
