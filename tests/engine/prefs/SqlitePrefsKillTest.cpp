// A writer process is killed at an arbitrary moment; every set it finished must be in the database
// afterwards and the database must be whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "support/TestRuntime.h"

namespace {

using engine::SqlitePrefsStore;

// Set number i: a new int, a new text (sizes that spread over pages), or an overwrite of one key.
bool IsCounter(int32_t i) { return i % 4 == 3; }
std::string KeyOf(int32_t i) {
    if (IsCounter(i)) return "counter";
    std::string key(1, i % 2 == 0 ? 'n' : 's');  // appended, not prepended: g++ 12 warns falsely on the latter
    key += std::to_string(i);
    return key;
}
std::string TextOf(int32_t i) {
    return std::to_string(i) + ":" + std::string(static_cast<size_t>(i * 37 % 3000), 'a' + i % 26);
}

[[noreturn]] void RunWriter(const std::string& dir, int reportFd) {
    engine::Log::SetConsoleEnabled(false);
    auto store = SqlitePrefsStore::OpenOrFallback(dir);
    if (!dynamic_cast<SqlitePrefsStore*>(store.get())) _exit(3);
    for (int32_t i = 0;; ++i) {
        if (IsCounter(i))
            store->SetInt("counter", i);
        else if (i % 2 == 0)
            store->SetInt(KeyOf(i), i);
        else
            store->SetString(KeyOf(i), TextOf(i));
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        if (i % 50 == 49) store->Save();  // a kill may also land inside a checkpoint
    }
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    } else {
        out = sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return out;
}

TEST(SqlitePrefsKillTest, KilledWriterLosesNothingThatWasSet) {
    std::mt19937 rng(std::random_device{}());
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string dir = testing_support::MakeTempDir("prefs-kill");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(dir, fds[1]);
        }
        close(fds[1]);

        // Let it run for a random number of sets plus a random slice of time, then kill it.
        const int32_t killAfter = std::uniform_int_distribution<int32_t>(20, 600)(rng);
        const auto jitter = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng));
        int32_t last = -1;
        bool killed = false;
        for (;;) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                FAIL() << "the writer stopped reporting after set " << last;
            }
            int32_t i;
            ssize_t n = read(fds[0], &i, sizeof i);
            if (n == 0) break;  // the writer is gone and everything it reported is read
            ASSERT_EQ(n, static_cast<ssize_t>(sizeof i));
            ASSERT_EQ(i, last + 1);
            last = i;
            if (!killed && last >= killAfter) {
                std::this_thread::sleep_for(jitter);
                kill(pid, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exit status " << status;

        const std::string db = dir + "/prefs.db";
        EXPECT_EQ(IntegrityCheck(db), "ok");

        engine::LogCapture logs;
        auto store = SqlitePrefsStore::OpenOrFallback(dir);
        ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
        EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 0);

        // Set last+1 may have finished without being reported; nothing after it can exist.
        const int32_t inFlight = last + 1;
        int32_t lastCounter = -1;
        size_t expectedKeys = 0;
        for (int32_t i = 0; i <= last; ++i) {
            if (IsCounter(i)) {
                lastCounter = i;
                continue;
            }
            ++expectedKeys;
            if (i % 2 == 0) {
                ASSERT_EQ(store->GetInt(KeyOf(i), -1), i) << KeyOf(i);
            } else {
                ASSERT_EQ(store->GetString(KeyOf(i), "missing"), TextOf(i)) << KeyOf(i);
            }
        }
        if (lastCounter >= 0) {
            ++expectedKeys;
            int counter = store->GetInt("counter", -1);
            if (IsCounter(inFlight)) {
                EXPECT_TRUE(counter == lastCounter || counter == inFlight) << counter;
            } else {
                EXPECT_EQ(counter, lastCounter);
            }
        }
        const size_t keys = store->Keys().size();
        if (!IsCounter(inFlight) && store->HasKey(KeyOf(inFlight))) {
            if (inFlight % 2 == 0) {
                EXPECT_EQ(store->GetInt(KeyOf(inFlight), -1), inFlight);
            } else {
                EXPECT_EQ(store->GetString(KeyOf(inFlight), ""), TextOf(inFlight));
            }
            ++expectedKeys;
        }
        EXPECT_EQ(keys, expectedKeys);
        store.reset();
        testing_support::RemoveDir(dir);
    }
}

}  // namespace
