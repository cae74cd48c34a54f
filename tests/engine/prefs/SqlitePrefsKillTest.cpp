// A writer process is killed at an arbitrary moment; every set it finished must be in the database
// afterwards, every transaction must be there whole or not at all, and the database must be whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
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

// Forks a child running `writer` (which reports each finished step number on the pipe, from `first`
// on), kills it with SIGKILL after a random number of steps and a random slice of time, and answers
// the last step it reported.
template <class Writer>
int32_t RunAndKill(const std::string& dir, std::mt19937& rng, int32_t minSteps, int32_t maxSteps, Writer&& writer,
                   int32_t first = 0) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("no fork");
    if (pid == 0) {
        close(fds[0]);
        writer(dir, fds[1]);
    }
    close(fds[1]);

    const int32_t killAfter = first + std::uniform_int_distribution<int32_t>(minSteps, maxSteps)(rng);
    const auto jitter = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng));
    int32_t last = first - 1;
    bool killed = false;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            ADD_FAILURE() << "the writer stopped reporting after step " << last;
            break;
        }
        int32_t i;
        ssize_t n = read(fds[0], &i, sizeof i);
        if (n == 0) break;  // the writer is gone and everything it reported is read
        EXPECT_EQ(n, static_cast<ssize_t>(sizeof i));
        EXPECT_EQ(i, last + 1);
        last = i;
        if (!killed && last >= killAfter) {
            std::this_thread::sleep_for(jitter);
            kill(pid, SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exit status " << status;
    return last;
}

TEST(SqlitePrefsKillTest, KilledWriterLosesNothingThatWasSet) {
    std::mt19937 rng(std::random_device{}());
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string dir = testing_support::MakeTempDir("prefs-kill");
        const int32_t last = RunAndKill(dir, rng, 20, 600, RunWriter);
        if (HasFailure()) return;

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

// One grant per step: every kind of set, a delete, and a row of a game table, in one transaction.
std::string MarkOf(int32_t i) { return "mark" + std::to_string(i); }

// Goes on from the last grant it finds.
[[noreturn]] void RunGranter(const std::string& dir, int reportFd) {
    engine::Log::SetConsoleEnabled(false);
    auto store = SqlitePrefsStore::OpenOrFallback(dir);
    if (!dynamic_cast<SqlitePrefsStore*>(store.get())) _exit(3);
    if (!store->Execute("CREATE TABLE IF NOT EXISTS purchases(receipt INTEGER PRIMARY KEY, note TEXT)")) _exit(5);
    for (int32_t i = store->GetInt("step", -1) + 1;; ++i) {
        {
            engine::PrefsTransaction grant(*store);
            store->SetInt("step", i);
            store->SetString("text", TextOf(i));
            store->SetFloat("half", static_cast<float>(i) + 0.5f);
            store->DeleteKey(MarkOf(i - 1));
            store->SetInt(MarkOf(i), i);
            if (!store->Execute("INSERT INTO purchases VALUES(?1, ?2)", {i, TextOf(i)})) _exit(6);
        }
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        if (i % 20 == 19) store->Save();
    }
}

// Killed and started again on the same database, round after round.
TEST(SqlitePrefsKillTest, KilledTransactionLeavesAllItsKeysOrNone) {
    std::mt19937 rng(std::random_device{}());
    const std::string dir = testing_support::MakeTempDir("prefs-kill-tx");
    int32_t found = -1;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int32_t last = RunAndKill(dir, rng, 0, 150, RunGranter, found + 1);
        if (HasFailure()) return;
        EXPECT_EQ(IntegrityCheck(dir + "/prefs.db"), "ok");

        engine::LogCapture logs;
        auto store = SqlitePrefsStore::OpenOrFallback(dir);
        ASSERT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
        EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 0);

        // The grant after the last one reported may have committed; no other can be the one found.
        const int32_t step = store->GetInt("step", -1);
        ASSERT_TRUE(step == last || step == last + 1) << "step " << step << ", last reported " << last;
        if (step < 0) {
            EXPECT_TRUE(store->Keys().empty());
            continue;
        }
        EXPECT_EQ(store->GetString("text", "missing"), TextOf(step));
        EXPECT_EQ(store->GetFloat("half", 0.f), static_cast<float>(step) + 0.5f);
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"half", MarkOf(step), "step", "text"}));
        int64_t rows = -1, top = -1;
        ASSERT_TRUE(store->Execute("SELECT count(*), max(receipt) FROM purchases", {}, [&](const engine::SqlRow& r) {
            rows = r.Int(0);
            top = r.Int(1);
        }));
        EXPECT_EQ(rows, step + 1);
        EXPECT_EQ(top, step);
        found = step;
    }
    testing_support::RemoveDir(dir);
}

}  // namespace
