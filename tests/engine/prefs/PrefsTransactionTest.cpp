// Transactions on both stores: several keys and rows of the game's own tables kept together or not
// at all, nesting, exceptions, and other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/PrefsTransactionError.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "support/TestRuntime.h"

namespace {

using engine::IPrefsStore;
using engine::PrefsTransaction;

// One kind of store to run every test on; name becomes the last part of the test's name.
struct StoreKind {
    const char* name;
    bool onDisk;
};

// Runs the same tests on the memory store and the SQLite one, so both must follow the same
// transaction rules. A test seeds a known state, writes inside a transaction, and checks for all
// of the writes or none.
class PrefsTransactionTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(std::getenv("BRINDLEMOOR_TEST_LOGS") != nullptr);
        dir = testing_support::MakeTempDir("prefs-tx");
        Reopen();
    }
    void TearDown() override {
        // The store goes first, so that its database file is closed before the directory is
        // removed.
        store.reset();
        testing_support::RemoveDir(dir);
    }
    // The disk store is opened again from its file; the memory one keeps living.
    void Reopen() {
        if (!GetParam().onDisk) {
            if (!store) store = std::make_unique<engine::MemoryPrefsStore>();
            return;
        }
        // The old store is closed before the same file is opened again; what is read afterwards
        // comes from the file and not from the old object's memory.
        store.reset();
        store = engine::SqlitePrefsStore::OpenOrFallback(dir);
        // OpenOrFallback can hand back another kind of store; without this check the disk tests
        // could pass without touching the disk.
        ASSERT_NE(dynamic_cast<engine::SqlitePrefsStore*>(store.get()), nullptr);
    }
    // The state every test starts from and checks "nothing changed" against.
    void Seed() {
        store->SetInt("coins", 10);
        store->SetString("taken", "no");
        store->SetFloat("gone", 1.5f);
        ASSERT_TRUE(store->Execute("CREATE TABLE IF NOT EXISTS purchases(receipt TEXT PRIMARY KEY, amount INTEGER)"));
    }
    // The writes of one grant: every kind of set, a delete and a ledger row.
    void Grant(const std::string& receipt) {
        // Adds to the current value instead of setting a fixed one, so a grant that was wrongly
        // kept shows: from 10 one grant gives 60, and a second on top would give 110.
        store->SetInt("coins", store->GetInt("coins", 0) + 50);
        store->SetString("taken", "yes");
        store->SetFloat("ratio", 0.25f);
        store->DeleteKey("gone");
        ASSERT_TRUE(store->Execute("INSERT INTO purchases(receipt, amount) VALUES(?1, ?2)", {receipt, 50}));
    }
    int Rows() {
        // Stays -1 if no row is delivered, which tells a failed query from an empty table.
        int n = -1;
        EXPECT_TRUE(store->Execute("SELECT count(*) FROM purchases", {}, [&](const engine::SqlRow& r) {
            n = static_cast<int>(r.Int(0));
        }));
        return n;
    }
    void ExpectUntouched() {
        EXPECT_EQ(store->GetInt("coins", 0), 10);
        EXPECT_EQ(store->GetString("taken", ""), "no");
        EXPECT_FALSE(store->HasKey("ratio"));
        EXPECT_EQ(store->GetFloat("gone", 0.f), 1.5f);
        EXPECT_EQ(Rows(), 0);
    }
    void ExpectGranted(int coins, int rows) {
        EXPECT_EQ(store->GetInt("coins", 0), coins);
        EXPECT_EQ(store->GetString("taken", ""), "yes");
        EXPECT_EQ(store->GetFloat("ratio", 0.f), 0.25f);
        EXPECT_FALSE(store->HasKey("gone"));
        EXPECT_EQ(Rows(), rows);
    }

    std::string dir;
    std::unique_ptr<IPrefsStore> store;
    engine::LogCapture logs;
};

TEST_P(PrefsTransactionTest, CommitKeepsEveryWriteAndRollbackNone) {
    Seed();
    {
        PrefsTransaction tx(*store);
        Grant("r1");
        EXPECT_TRUE(store->InTransaction());
        ExpectGranted(60, 1);  // reads inside see the transaction's own writes
        tx.Rollback();
    }
    EXPECT_FALSE(store->InTransaction());
    ExpectUntouched();
    {
        PrefsTransaction tx(*store);
        // Clearing the whole store is undone as well: the seeded keys must come back, not just the
        // coins set after it.
        store->DeleteAll();
        store->SetInt("coins", 1);
        tx.Rollback();
    }
    ExpectUntouched();
    {
        PrefsTransaction tx(*store);
        Grant("r1");
    }  // the scope's end commits
    // On disk this proves that the scope's end wrote to the file; an uncommitted change would be
    // gone by now.
    Reopen();
    ExpectGranted(60, 1);
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(PrefsTransactionTest, AnExceptionEndingTheScopeRollsBack) {
    Seed();
    try {
        // The destructor runs while the exception passes through, and has to roll back there
        // instead of committing as it does at a normal end.
        PrefsTransaction tx(*store);
        Grant("r1");
        throw std::runtime_error("the grant failed half-way");
    } catch (const std::runtime_error&) {
    }
    Reopen();
    ExpectUntouched();
}

TEST_P(PrefsTransactionTest, NestedScopesJoinTheOuterOne) {
    Seed();
    // An inner commit is kept only with the outer one.
    {
        PrefsTransaction outer(*store);
        {
            PrefsTransaction inner(*store);
            Grant("r1");
            // True means that the inner level ended well, not that its writes are final: the outer
            // rollback below still removes them.
            EXPECT_TRUE(inner.Commit());
        }
        ExpectGranted(60, 1);
        outer.Rollback();
    }
    ExpectUntouched();

    // An inner rollback, by exception caught inside the outer scope, undoes only the inner writes.
    {
        PrefsTransaction outer(*store);
        // Written before the inner scope, so it must survive the inner rollback and be kept with
        // the outer commit.
        store->SetInt("outer", 1);
        try {
            PrefsTransaction inner(*store);
            Grant("r1");
            throw std::runtime_error("inner");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(store->GetInt("coins", 0), 10);
        {
            PrefsTransaction inner(*store);
            // Starts from the restored 10, so the coins end at 60 with one row. That row must be
            // r2, which the query at the end confirms.
            Grant("r2");
        }
    }
    Reopen();
    EXPECT_EQ(store->GetInt("outer", 0), 1);
    ExpectGranted(60, 1);
    bool second = false;
    store->Execute("SELECT 1 FROM purchases WHERE receipt = 'r2'", {}, [&](const engine::SqlRow&) { second = true; });
    EXPECT_TRUE(second);
}

TEST_P(PrefsTransactionTest, AFailedStatementUndoesTheWholeTransaction) {
    Seed();
    ASSERT_TRUE(store->Execute("INSERT INTO purchases VALUES('r1', 50)"));
    // Drops earlier entries, so the UNIQUE error found at the end comes from the insert inside the
    // transaction.
    logs.Clear();
    {
        PrefsTransaction tx(*store);
        store->SetInt("coins", 60);
        // The ledger refuses a receipt it holds: the grant must not go through twice.
        EXPECT_FALSE(store->Execute("INSERT INTO purchases(receipt, amount) VALUES(?1, ?2)", {"r1", 50}));
        // Made after the failure, and undone all the same: once a write statement has failed,
        // Commit returns false and nothing of the transaction is kept, before or after it.
        store->SetString("taken", "yes");
        EXPECT_FALSE(tx.Commit());
    }
    Reopen();
    EXPECT_EQ(store->GetInt("coins", 0), 10);
    EXPECT_EQ(store->GetString("taken", ""), "no");
    // The one row is the r1 kept before the transaction began.
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "UNIQUE"));
}

TEST_P(PrefsTransactionTest, GameStatementsBindValuesAndRefuseTransactionControl) {
    Seed();
    // Bound as a value, the text is stored and read back letter for letter; pasted into the SQL,
    // it would end the statement and drop the table.
    const std::string tricky = "x'); DROP TABLE purchases; --";
    ASSERT_TRUE(store->Execute("INSERT INTO purchases VALUES(?1, ?2)", {tricky, nullptr}));
    std::string read;
    bool amountIsNull = false;
    ASSERT_TRUE(store->Execute("SELECT receipt, amount FROM purchases WHERE receipt = ?1", {tricky},
                               [&](const engine::SqlRow& r) {
                                   read = std::string(r.Text(0));
                                   amountIsNull = r.IsNull(1);
                               }));
    EXPECT_EQ(read, tricky);
    EXPECT_TRUE(amountIsNull);

    // The store keeps the transaction's levels; the game's SQL cannot end them behind its back.
    PrefsTransaction tx(*store);
    store->SetInt("coins", 99);
    // The check has to see past leading spaces, lower case and a comment before the keyword, and
    // must also refuse a second statement after the first.
    for (const char* refused : {"COMMIT", "  begin immediate", "-- note\nROLLBACK", "SAVEPOINT x", "RELEASE x",
                                "END", "ATTACH 'other.db' AS other", "SELECT 1; SELECT 2"})
        EXPECT_FALSE(store->Execute(refused)) << refused;
    EXPECT_FALSE(store->Execute("SELECT ?1", {}));  // a value missing
    EXPECT_FALSE(store->Execute("SELECT * FROM no_such_table"));
    EXPECT_TRUE(tx.Commit());  // failed reads do not undo it
    Reopen();
    EXPECT_EQ(store->GetInt("coins", 0), 99);
    EXPECT_EQ(Rows(), 1);
}

TEST_P(PrefsTransactionTest, OtherThreadsAreRefusedOrWaitTheirTurn) {
    Seed();
    std::atomic<bool> written{false};
    // Declared outside the transaction's scope because it can be joined only after the transaction
    // has ended; joining inside would wait for a thread that is itself waiting.
    std::thread writer;
    {
        PrefsTransaction tx(*store);
        store->SetInt("coins", 60);
        std::string refusal;
        // Joined at once, so refusal can be read below without a lock. Opening a second
        // transaction throws instead of waiting; otherwise this join would not return.
        std::thread([&] {
            try {
                PrefsTransaction other(*store);
            } catch (const engine::PrefsTransactionError& e) {
                refusal = e.what();
            }
        }).join();
        EXPECT_NE(refusal.find("another thread"), std::string::npos) << refusal;

        // A single write from another thread waits for the transaction instead of joining it.
        writer = std::thread([&] {
            store->SetInt("elsewhere", 7);
            written = true;
        });
        // Gives the writer time to reach the store. If it starts late the checks below still hold,
        // so a slow machine does not fail the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(written.load());
        EXPECT_FALSE(store->HasKey("elsewhere"));
        tx.Rollback();
    }
    writer.join();
    Reopen();
    // The rollback takes back the 60 but not the 7, which was written on its own after the
    // transaction had ended.
    EXPECT_EQ(store->GetInt("coins", 0), 10);
    EXPECT_EQ(store->GetInt("elsewhere", 0), 7);
}

// The last argument turns each StoreKind's name into the test's suffix, so a failure shows which
// store it happened on.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsTransactionTest,
                         ::testing::Values(StoreKind{"memory", false}, StoreKind{"sqlite", true}),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
