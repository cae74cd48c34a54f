/*
 * Keeps typed key/value prefs in one SQLite table and runs the game's own statements on the same
 * connection. Opening tries the file for writing, then read-only through a copy in memory; a bad
 * file is moved aside for a new one, and the last resort is a plain memory store. Reads and writes
 * enter the gate first, so the cached statements, the transaction depth and the doomed flag are
 * used under one lock. A failed write inside a transaction dooms it, and later writes are refused
 * until it ends. With a WAL journal, syncing is left to a writer, asked by Save, by a long WAL or
 * at the end of a transaction that held a Save.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsSyncWriter.h"
#include "engine/prefs/PrefsTransactionError.h"
#include "engine/prefs/SqlConnection.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kName = "SqlitePrefsStore";
// These words are stored in the kind column, so changing one makes the values already saved under
// it read as defaults.
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";
// How long a statement waits for a lock held by another connection before it gives up with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;
// A WAL past this many pages (about 4 MB) is checkpointed by the writer even when nobody saves.
constexpr int kWalPagesBeforeSync = 1000;

std::string ErrorText(sqlite3* db, int rc) { return SqlConnection::ErrorText(db, rc); }

// Errors that say the file itself is bad, as opposed to the disk or another process being in the way.
bool IsFileFault(int rc, bool fileExisted) {
    // The low byte of an extended code is its primary code: SQLITE_READONLY_DBMOVED is 1032, and
    // 1032 & 0xff gives 8, SQLITE_READONLY.
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT: return true;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        // When there was no file before, failing to open or write one says something about the
        // folder, not about a bad file.
        case SQLITE_AUTH: return fileExisted;
        default: return false;
    }
}

// Errors that may only mean the file or its folder cannot be written: reading it may still work.
bool MayBeReadOnly(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH: return true;
        default: return false;
    }
}

// The view points into memory owned by the statement, so it must be copied before the next step or
// reset. NULL gives an empty view, as an empty text does.
std::string_view ColumnText(sqlite3_stmt* s, int col) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    if (!p) return {};
    return std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s, col)));
}

std::string NowStamp() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return DateTime::FromUnixMs(ms, DateTimeKind::Utc).ToTimestamp();
}

// Moves `from` to `to` when `from` exists; false only when a file is there and stays there.
bool MoveIfPresent(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is moved.
    if (!fs::exists(fs::symlink_status(from, ec))) return true;
    fs::rename(from, to, ec);
    if (ec && error) *error = ec.message();
    return !ec;
}

// A file name as an SQLite URI path: every byte outside the plain set percent-encoded.
std::string UriOf(const std::string& path, const char* query) {
    // A '?' or '%' left as it is would be read as URI syntax. A space, 0x20, becomes "%20"; the
    // byte 0xC3 becomes "%C3", from c >> 4 = 12 and c & 15 = 3. The unsigned char keeps both
    // indexes within 0 to 15.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out += '?';
    out += query;
    return out;
}

// Runs one statement on `db` and hands each row to `row`; the error text goes to `lastError`.
template <class Row>
int RunOn(sqlite3* db, const char* sql, Row&& row, std::string& lastError) {
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // A good prepare enters the loop, a row keeps it going, and SQLITE_DONE or an error ends it. A
    // failed prepare skips it, and finalizing the null statement then does nothing.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(stmt);
        if (code == SQLITE_ROW) row(stmt);
    }
    // The text is taken before the finalize, which can change the connection's last error.
    if (code != SQLITE_DONE) lastError = ErrorText(db, code);
    sqlite3_finalize(stmt);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// The checks made before anything writes to a file, so a bad one is kept exactly as it was found:
// the integrity check (garbage shows up as "not a database", a cut-off file as a malformed image)
// and the form of its prefs table (another program's file is not ours to change). Answers a result
// code, with the reason in `reason`.
int CheckFile(sqlite3* db, std::string& reason) {
    std::vector<std::string> problems;
    int rc = RunOn(db, "PRAGMA quick_check", [&](sqlite3_stmt* st) { problems.emplace_back(ColumnText(st, 0)); },
                   reason);
    if (rc != SQLITE_OK) return rc;
    // A sound file gives the single row "ok". Otherwise the rows are problems, and the first one
    // becomes the reason.
    if (problems.empty() || problems.front() != "ok") {
        reason = problems.empty() ? std::string("integrity check gave no answer") : problems.front();
        return SQLITE_CORRUPT;
    }
    bool hasTable = false, hasKey = false, hasKind = false, hasValue = false;
    // pk is the column's place in the primary key, counted from 1, and 0 for a column outside it.
    // With no such table there are no rows, so a new, empty file passes and gets its table later.
    rc = RunOn(db, "SELECT name, pk FROM pragma_table_info('prefs')", [&](sqlite3_stmt* st) {
        hasTable = true;
        auto name = ColumnText(st, 0);
        if (name == "key" && sqlite3_column_int(st, 1) == 1) hasKey = true;
        if (name == "kind") hasKind = true;
        if (name == "value") hasValue = true;
    }, reason);
    if (rc != SQLITE_OK) return rc;
    if (hasTable && !(hasKey && hasKind && hasValue)) {
        reason = "its prefs table is not (key PRIMARY KEY, kind, value)";
        return SQLITE_FORMAT;
    }
    return SQLITE_OK;
}

// The value column has no declared type, so SQLite keeps a value in the form it was bound,
// integer, real or text, and the getters can check that form.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

}  // namespace

// A cached prepared statement; Use() hands it out reset, with no bindings left from the last call.
class SqlitePrefsStore::Statement {
public:
    explicit Statement(sqlite3_stmt* stmt) : _stmt(stmt) {}
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // One run of the statement. The destructor also resets after an early return, which ends the
    // read, and it clears bindings that point at the caller's text. It must be declared after the
    // gate's lock, so that the reset still happens under that lock.
    class Use {
    public:
        explicit Use(sqlite3_stmt* s) : stmt(s) {}
        ~Use() {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        // SQLITE_STATIC makes SQLite read the caller's bytes without copying them, so the text
        // must outlive this Use.
        void BindText(int index, std::string_view text) {
            sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        sqlite3_stmt* stmt;
    };
    // Use cannot be copied; it is built directly in the caller's variable, so the reset runs once,
    // at the end of the caller's scope.
    Use Begin() { return Use(_stmt); }

private:
    sqlite3_stmt* _stmt;
};

// What one attempt to open came to. OpenOrFallback moves an Unusable file aside but leaves an
// Unavailable one in place. The reason is also filled for a store opened read-only, where it says
// why the file could not be written.
struct SqlitePrefsStore::OpenResult {
    std::unique_ptr<SqlitePrefsStore> store;
    OpenStatus status = OpenStatus::Unavailable;
    std::string reason;
};

// The connection takes the handle over, and _db is a second pointer to the same handle, so
// destroying the store is what closes it.
SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, std::string path, bool readOnly)
    : _connection(std::make_unique<SqlConnection>(db)), _db(db), _path(std::move(path)), _readOnly(readOnly) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    _writer.reset();  // what was asked for is finished before the file closes
    // The statements are finalized before the connection they were prepared on is let go.
    _select.reset();
    _upsert.reset();
    _exists.reset();
    _delete.reset();
    _deleteAll.reset();
    _keys.reset();
    _failures.ReportOpen();
    _connection.reset();
}

// Prepares the statements the store keeps for its whole life, stopping at the first that fails.
// SQLite looks up tables and columns while preparing, so the prefs table must exist by then. After
// a failure the remaining slots are null and the store must be dropped, as both callers do.
bool SqlitePrefsStore::Prepare(std::string* error) {
    auto make = [&](std::unique_ptr<Statement>& slot, const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            if (error) *error = ErrorText(_db, rc);
            sqlite3_finalize(stmt);
            return false;
        }
        slot = std::make_unique<Statement>(stmt);
        return true;
    };
    return make(_select, "SELECT kind, value FROM prefs WHERE key = ?1") &&
           make(_upsert,
                "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
           make(_exists, "SELECT 1 FROM prefs WHERE key = ?1") && make(_delete, "DELETE FROM prefs WHERE key = ?1") &&
           make(_deleteAll, "DELETE FROM prefs") && make(_keys, "SELECT key FROM prefs ORDER BY key");
}

// Opens the file for writing in an order that spares a bad one: the checks come first, then the
// journal mode, the table and the statements. When a file that was already there may only lack
// write access, the attempt goes on in TryOpenReadOnly.
SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpen(const std::string& path) {
    OpenResult result;
    std::error_code ec;
    // Asked before the open, because SQLITE_OPEN_CREATE can make the file and hide that it was
    // new.
    const bool existed = fs::exists(fs::symlink_status(path, ec));

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = ErrorText(db, rc);
        // A failed open can still hand out a handle. It supplies the error text and has to be
        // closed all the same.
        sqlite3_close_v2(db);
        if (existed && MayBeReadOnly(rc)) return TryOpenReadOnly(path, reason);
        result.status = IsFileFault(rc, existed) ? OpenStatus::Unusable : OpenStatus::Unavailable;
        result.reason = reason;
        return result;
    }
    // From here on the store owns db, so a return that drops the store also closes the handle.
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, path, false));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be good, closing must not fold the WAL into it or delete the WAL.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Sorts a failure by its code: SQLITE_CORRUPT gives Unusable, so the file is moved aside,
    // while SQLITE_BUSY gives Unavailable and the file stays.
    auto fail = [&](int code, std::string reason) {
        result.status = IsFileFault(code, existed) ? OpenStatus::Unusable : OpenStatus::Unavailable;
        result.reason = std::move(reason);
        return std::move(result);
    };
    std::string lastError;
    auto run = [&](const char* sql, auto&& row) { return RunOn(db, sql, row, lastError); };
    auto ignore = [](sqlite3_stmt*) {};

    rc = CheckFile(db, lastError);
    if (rc != SQLITE_OK && existed && MayBeReadOnly(rc)) {
        // Closes the writable connection before the same file is opened again for reading.
        store.reset();
        return TryOpenReadOnly(path, lastError);
    }
    if (rc != SQLITE_OK) return fail(rc, lastError);
    // SQLite can open a write-protected file for reading without reporting an error, although
    // writing was asked for, so the mode is checked as well.
    if (sqlite3_db_readonly(db, "main") == 1) {
        store.reset();
        return TryOpenReadOnly(path, "the file cannot be written");
    }

    std::string journal;
    rc = run("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) { journal = std::string(ColumnText(st, 0)); });
    if (rc != SQLITE_OK) return fail(rc, lastError);

    const bool wal = journal == "wal";
    if (!wal) {
        // No WAL on this file system: a rollback journal synced on every commit keeps the same promise.
        Log::Warning("SqlitePrefsStore -> Open -> '{0}' cannot use a WAL journal ('{1}'), syncing every write", path,
                     journal);
        rc = run("PRAGMA synchronous=FULL", ignore);
    } else {
        // The WAL is emptied by the writer's checkpoints; a spike of writes does not keep a big file.
        rc = run("PRAGMA synchronous=NORMAL", ignore);
        if (rc == SQLITE_OK) rc = run("PRAGMA journal_size_limit=4194304", ignore);
    }
    if (rc != SQLITE_OK) return fail(rc, lastError);

    rc = run(kCreateTable, ignore);
    if (rc != SQLITE_OK) return fail(rc, lastError);

    std::string error;
    // This catches what CheckFile lets through. With PRIMARY KEY(key, kind) the key column still
    // has pk 1, but ON CONFLICT(key) then matches no unique constraint and the upsert cannot be
    // prepared. SQLITE_FORMAT marks that as a fault of the file.
    if (!store->Prepare(&error))
        return fail(SQLITE_FORMAT, fmt::format("the prefs table is not in the expected form: {0}", error));

    // The file has proved good, so closing may fold the WAL into it again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (wal) {
        // Commits never checkpoint on this thread (that syncs); the writer does it instead.
        store->_writer = std::make_unique<PrefsSyncWriter>(path);
        // Setting this hook replaces SQLite's automatic checkpoint, which is a WAL hook too. The
        // raw pointer stays valid when the unique_ptr is moved into the result, since the store
        // itself does not move.
        sqlite3_wal_hook(db, &SqlitePrefsStore::OnWalCommit, store.get());
    }
    result.status = OpenStatus::Opened;
    result.store = std::move(store);
    return result;
}

// Gives a store over a private copy of a file that can be read but not written. On success, why
// becomes the result's reason, so the caller can say what kept the file from being written.
SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpenReadOnly(const std::string& path, const std::string& why) {
    OpenResult result;
    std::string reason;
    // A WAL database whose folder cannot take its shared-memory file opens only as immutable.
    int rc = SQLITE_OK;
    sqlite3* file = nullptr;
    // immutable=1 turns off locking and the detection of changes, so it comes second, and only
    // after a failure that may be due to lacking write access. Any other failure ends the loop.
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        // The handle is null on the first pass, and closing null does nothing. On the second pass
        // this closes the failed attempt.
        sqlite3_close_v2(file);
        file = nullptr;
        rc = sqlite3_open_v2(UriOf(path, query).c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(file, 1);
            sqlite3_busy_timeout(file, kBusyTimeoutMs);
            rc = CheckFile(file, reason);
        } else {
            reason = ErrorText(file, rc);
        }
        if (rc == SQLITE_OK || !MayBeReadOnly(rc)) break;
    }
    // The failures below leave through here, so the file is closed before they return; the
    // successful path closes it itself.
    auto done = [&](OpenStatus status, std::string text) {
        sqlite3_close_v2(file);
        result.status = status;
        result.reason = std::move(text);
        return std::move(result);
    };
    // It could not be written before; if it cannot be read either, it cannot be used as a database.
    // Only another process in the way leaves it be.
    const int kind = rc & 0xff;
    if (rc != SQLITE_OK)
        return done(kind == SQLITE_BUSY || kind == SQLITE_LOCKED || kind == SQLITE_NOMEM ? OpenStatus::Unavailable
                                                                                        : OpenStatus::Unusable,
                    reason);

    // The store works on a copy in memory: the game plays on, the file stays as it is.
    sqlite3* memory = nullptr;
    rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Built before rc is looked at, so that the memory handle has an owner even when its open
    // failed.
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(memory, path, true));
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(memory, 1);
        sqlite3_backup* copy = sqlite3_backup_init(memory, "main", file, "main");
        // A step of -1 copies all the remaining pages in one call and answers SQLITE_DONE on
        // success. When the backup cannot start, the error is held by the destination connection.
        rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(memory);
        if (copy) sqlite3_backup_finish(copy);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    std::string error;
    // CheckFile accepts a file without a prefs table, so the copy may need one before the
    // statements can be prepared.
    if (rc == SQLITE_OK) rc = RunOn(memory, kCreateTable, [](sqlite3_stmt*) {}, error);
    if (rc == SQLITE_OK && !store->Prepare(&error)) rc = SQLITE_FORMAT;
    if (rc != SQLITE_OK) {
        const std::string text = error.empty() ? ErrorText(memory, rc) : error;
        return done(OpenStatus::Unavailable, fmt::format("it cannot be written ({0}) nor read into memory: {1}", why, text));
    }
    sqlite3_close_v2(file);
    result.status = OpenStatus::Opened;
    result.reason = why;
    result.store = std::move(store);
    return result;
}

// Ends in one of three stores: one on the file, one on a memory copy of a file that cannot be
// written, or an empty MemoryPrefsStore. Only an Unusable file is moved aside, after which the
// open is tried once more.
std::unique_ptr<IPrefsStore> SqlitePrefsStore::OpenOrFallback(const std::string& dataDir) {
    auto inMemory = [](const std::string& where, const std::string& why) -> std::unique_ptr<IPrefsStore> {
        Log::Error(
            "SqlitePrefsStore -> OpenOrFallback -> cannot open prefs at '{0}': {1}; prefs are kept in "
            "memory for this run only",
            where, why);
        return std::make_unique<MemoryPrefsStore>();
    };
    auto opened = [](OpenResult& r) -> std::unique_ptr<IPrefsStore> {
        if (r.store->ReadOnly())
            Log::Error(
                "SqlitePrefsStore -> OpenOrFallback -> prefs database '{0}' can be read but not written ({1}); "
                "its values are used as they are and nothing is saved this run",
                r.store->Path(), r.reason);
        return std::move(r.store);
    };
    if (dataDir.empty()) return inMemory(dataDir, "no data folder given");

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec)
        return inMemory(dataDir, fmt::format("the folder cannot be made ({0})", ec.message()));

    const fs::path path = fs::path(dataDir) / FileName;
    auto first = TryOpen(path.string());
    if (first.status == OpenStatus::Opened) return opened(first);
    // Nothing shows that the file itself is bad, so it stays in place and this run goes on without
    // it.
    if (first.status == OpenStatus::Unavailable) return inMemory(path.string(), first.reason);

    // Keep the bad file (and its journal, which belongs to it and only to it) for whoever looks into it.
    fs::path aside = path.string() + ".corrupt-" + NowStamp();
    // A rename can replace its target, so a name already taken gets "-1", then "-2" and so on
    // until it is free.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = path.string() + ".corrupt-" + NowStamp() + "-" + std::to_string(n);
    std::string moveError;
    if (!MoveIfPresent(path, aside, &moveError))
        return inMemory(path.string(), fmt::format("{0}; it cannot be moved aside ({1})", first.reason, moveError));
    // SQLite could take a leftover WAL or journal for that of the new file, which has the same
    // name. A side file that will not move therefore rules out the new start.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::string sideError;
        if (!MoveIfPresent(path.string() + side, aside.string() + side, &sideError))
            return inMemory(path.string(), fmt::format("{0}; its '{1}' file cannot be moved aside ({2})", first.reason,
                                                       side, sideError));
    }
    Log::Error(
        "SqlitePrefsStore -> OpenOrFallback -> prefs database '{0}' cannot be used ({1}); kept as '{2}', "
        "starting with empty prefs",
        path.string(), first.reason, aside.string());

    // A second failure ends in memory whatever its kind, so one call moves at most one database
    // aside.
    auto fresh = TryOpen(path.string());
    if (fresh.status == OpenStatus::Opened) return opened(fresh);
    return inMemory(path.string(), fresh.reason);
}

// SQLite calls this after a commit in WAL mode, on the committing thread, with the WAL's length in
// pages: 999 does nothing, 1000 asks the writer. Another result than SQLITE_OK would make the
// statement report an error although its commit stands.
int SqlitePrefsStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<SqlitePrefsStore*>(self);
    if (pages >= kWalPagesBeforeSync && store->_writer) store->_writer->Request();
    return SQLITE_OK;
}

// Nothing is converted between kinds: a key set as a float or string gives the default here
// without a log line. The warning is for a row whose kind is int but whose value does not fit.
int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) {
    auto lock = _gate.Enter();
    auto use = _select->Begin();
    use.BindText(1, key);
    int rc = sqlite3_step(use.stmt);
    if (rc == SQLITE_DONE) return defaultValue;
    if (rc != SQLITE_ROW) {
        Log::Error("SqlitePrefsStore -> GetInt -> cannot read '{0}': {1}", key, ErrorText(_db, rc));
        return defaultValue;
    }
    if (ColumnText(use.stmt, 0) != kKindInt) return defaultValue;
    if (sqlite3_column_type(use.stmt, 1) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(use.stmt, 1);
        // SQLite integers have 64 bits, so the range is tested before narrowing: 2147483647 is
        // returned, 2147483648 gives the default.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    Log::Warning("SqlitePrefsStore -> GetInt -> '{0}' holds '{1}', not a 32-bit integer; using the default", key,
                 ColumnText(use.stmt, 1));
    return defaultValue;
}

float SqlitePrefsStore::GetFloat(std::string_view key, float defaultValue) {
    auto lock = _gate.Enter();
    auto use = _select->Begin();
    use.BindText(1, key);
    int rc = sqlite3_step(use.stmt);
    if (rc == SQLITE_DONE) return defaultValue;
    if (rc != SQLITE_ROW) {
        Log::Error("SqlitePrefsStore -> GetFloat -> cannot read '{0}': {1}", key, ErrorText(_db, rc));
        return defaultValue;
    }
    if (ColumnText(use.stmt, 0) != kKindFloat) return defaultValue;
    switch (sqlite3_column_type(use.stmt, 1)) {
        // SQLite keeps no NaN: a NaN that was set comes back as NULL.
        case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
        case SQLITE_FLOAT:
        case SQLITE_INTEGER: {
            double v = sqlite3_column_double(use.stmt, 1);
            // Infinity passes as it is. A finite double beyond the float range, such as 1e39,
            // cannot be cast with a defined result and gives the default.
            if (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max()) return static_cast<float>(v);
            break;
        }
        default: break;
    }
    Log::Warning("SqlitePrefsStore -> GetFloat -> '{0}' holds '{1}', not a float; using the default", key,
                 ColumnText(use.stmt, 1));
    return defaultValue;
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto lock = _gate.Enter();
    auto use = _select->Begin();
    use.BindText(1, key);
    int rc = sqlite3_step(use.stmt);
    if (rc == SQLITE_DONE) return std::string(defaultValue);
    if (rc != SQLITE_ROW) {
        Log::Error("SqlitePrefsStore -> GetString -> cannot read '{0}': {1}", key, ErrorText(_db, rc));
        return std::string(defaultValue);
    }
    if (ColumnText(use.stmt, 0) != kKindString) return std::string(defaultValue);
    // The copy is made before the Use resets the statement, which would end the life of the
    // column's text.
    if (sqlite3_column_type(use.stmt, 1) == SQLITE_TEXT) return std::string(ColumnText(use.stmt, 1));
    Log::Warning("SqlitePrefsStore -> GetString -> '{0}' holds no text; using the default", key);
    return std::string(defaultValue);
}

// Tells a write to stop because the open transaction is already doomed, and reports it as
// SQLITE_ABORT. The caller must hold the gate, as both the depth and the doomed flag are read
// here.
bool SqlitePrefsStore::Refused(const char* method, std::string_view key) {
    if (_gate.Depth() == 0 || !_connection->Doomed()) return false;
    _failures.Failed(method, key, SQLITE_ABORT,
                     fmt::format("'{0}' not written: a write of the open transaction failed, it is undone", key));
    return true;
}

// Takes a failed write, with the gate held. At depth 0 the statement has already undone itself, so
// there is nothing to doom.
void SqlitePrefsStore::Failed(const char* method, std::string_view key, int rc, const std::string& what) {
    // Half a transaction must never be kept: one failed write undoes all of it.
    if (_gate.Depth() > 0) _connection->Doom();
    _failures.Failed(method, key, rc, what);
}

// Inserts or replaces one key for the typed setters. The key and kind are bound here as parameters
// 1 and 2, and bind must fill parameter 3; left unbound, the value would be stored as NULL.
template <class Bind>
void SqlitePrefsStore::Write(const char* method, std::string_view key, const char* kind, Bind&& bind) {
    auto lock = _gate.Enter();
    if (Refused(method, key)) return;
    auto use = _upsert->Begin();
    use.BindText(1, key);
    use.BindText(2, kind);
    bind(use.stmt);
    // Outside a transaction one statement commits on its own, all or nothing; inside, it joins it.
    int rc = sqlite3_step(use.stmt);
    if (rc != SQLITE_DONE)
        Failed(method, key, rc, fmt::format("cannot write '{0}': {1}", key, ErrorText(_db, rc)));
    else
        _failures.Succeeded(key);
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    Write("SetInt", key, kKindInt, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

// A float widens to a double without loss, so a finite value reads back equal through GetFloat.
void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    Write("SetFloat", key, kKindFloat, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    Write("SetString", key, kKindString,
          [&](sqlite3_stmt* s) { sqlite3_bind_text64(s, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8); });
}

// A key of any kind counts. A failed read is logged and answers false, just like an absent key.
bool SqlitePrefsStore::HasKey(std::string_view key) {
    auto lock = _gate.Enter();
    auto use = _exists->Begin();
    use.BindText(1, key);
    int rc = sqlite3_step(use.stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error("SqlitePrefsStore -> HasKey -> cannot read '{0}': {1}", key, ErrorText(_db, rc));
    return false;
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    auto lock = _gate.Enter();
    if (Refused("DeleteKey", key)) return;
    auto use = _delete->Begin();
    use.BindText(1, key);
    // Deleting a key that does not exist also ends in SQLITE_DONE, so it counts as a success.
    int rc = sqlite3_step(use.stmt);
    if (rc != SQLITE_DONE)
        Failed("DeleteKey", key, rc, fmt::format("cannot delete '{0}': {1}", key, ErrorText(_db, rc)));
    else
        _failures.Succeeded(key);
}

void SqlitePrefsStore::DeleteAll() {
    // No single key fits here, so failures and successes are reported under "*".
    constexpr std::string_view kEveryKey = "*";
    auto lock = _gate.Enter();
    if (Refused("DeleteAll", kEveryKey)) return;
    auto use = _deleteAll->Begin();
    int rc = sqlite3_step(use.stmt);
    if (rc != SQLITE_DONE)
        Failed("DeleteAll", kEveryKey, rc, fmt::format("cannot delete every key: {0}", ErrorText(_db, rc)));
    else
        _failures.Succeeded(kEveryKey);
}

// The lock lives in the inner block, so the writer is asked without holding it. Inside a
// transaction only a flag is set, which EndTransaction turns into a request when the outermost
// level closes.
void SqlitePrefsStore::Save() {
    if (!_writer) return;  // in memory, or a journal that syncs every commit
    {
        auto lock = _gate.Enter();
        // What the transaction writes is not committed yet: the sync is asked for once it ends.
        if (_gate.Depth() > 0) {
            _saveAfterCommit = true;
            return;
        }
    }
    _writer->Request();
}

void SqlitePrefsStore::FinishSaves() {
    if (_writer) _writer->Finish();
}

// Opens one more level. If the outermost cannot be opened this throws, and no level is counted. A
// nested failure is reported but its level is still pushed, so the caller's matching
// EndTransaction has a level to close.
void SqlitePrefsStore::BeginTransaction() {
    auto lock = _gate.EnterToBegin(kName);
    // The number of the new level: 1 when no transaction is open, 2 for the first one nested in
    // it.
    const int depth = _gate.Depth() + 1;
    std::string error;
    int rc = _connection->Begin(depth, &error);
    if (rc != SQLITE_OK && depth == 1)
        throw PrefsTransactionError(
            fmt::format("SqlitePrefsStore -> BeginTransaction -> cannot open a transaction on '{0}': {1}", _path, error));
    if (rc != SQLITE_OK)
        _failures.Failed("BeginTransaction", "transaction", rc,
                         fmt::format("cannot open a nested level; the whole transaction is undone: {0}", error));
    _gate.Push();
}

// Closes the innermost level and answers whether its writes are kept. A lost commit is reported at
// the outermost level only, where the fate of the whole transaction is settled; a rollback that
// was asked for is no failure.
bool SqlitePrefsStore::EndTransaction(bool commit) {
    auto lock = _gate.EnterToEnd(kName);
    // Read before the Pop, because the tests below need the level that is being closed.
    const int depth = _gate.Depth();
    std::string error;
    const bool kept = _connection->End(depth, commit, &error);
    if (commit && !kept && depth == 1)
        _failures.Failed("EndTransaction", "transaction", _connection->Doomed() ? SQLITE_ABORT : sqlite3_errcode(_db),
                         fmt::format("the transaction on '{0}' is undone: {1}", _path, error));
    else if (depth == 1 && kept)
        _failures.Succeeded("transaction");
    _gate.Pop();
    // A Save made during the transaction is passed on even after a rollback, as writes committed
    // before the transaction may still wait for their sync.
    if (depth == 1 && _saveAfterCommit) {
        _saveAfterCommit = false;
        // The gate is released before the writer is asked, in the same order as in Save.
        lock.unlock();
        if (_writer) _writer->Request();
    }
    return kept;
}

bool SqlitePrefsStore::InTransaction() { return _gate.HeldByThisThread(); }

bool SqlitePrefsStore::Execute(std::string_view sql, std::initializer_list<SqlValue> params,
                               const SqlRowHandler& onRow) {
    // The gate is held for the whole statement, including the calls to onRow. The array behind
    // params lives until the caller's full expression ends, so the span stays valid throughout.
    auto lock = _gate.Enter();
    return _connection->ExecuteForGame(_gate.Depth() > 0, sql, std::span<const SqlValue>(params.begin(), params.size()),
                                       onRow, _failures);
}

// The order is SQLite's default for text, byte by byte, so "B" comes before "a". If a read fails
// midway, the keys gathered so far are returned.
std::vector<std::string> SqlitePrefsStore::Keys() {
    auto lock = _gate.Enter();
    std::vector<std::string> out;
    auto use = _keys->Begin();
    int rc;
    while ((rc = sqlite3_step(use.stmt)) == SQLITE_ROW) out.emplace_back(ColumnText(use.stmt, 0));
    if (rc != SQLITE_DONE) Log::Error("SqlitePrefsStore -> Keys -> cannot read: {0}", ErrorText(_db, rc));
    return out;
}

// No value means an absent key, a failed read, which is logged, or a kind word other than the
// three known here.
std::optional<PrefKind> SqlitePrefsStore::KindOf(std::string_view key) {
    auto lock = _gate.Enter();
    auto use = _select->Begin();
    use.BindText(1, key);
    int rc = sqlite3_step(use.stmt);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            Log::Error("SqlitePrefsStore -> KindOf -> cannot read '{0}': {1}", key, ErrorText(_db, rc));
        return std::nullopt;
    }
    auto kind = ColumnText(use.stmt, 0);
    if (kind == kKindInt) return PrefKind::Int;
    if (kind == kKindFloat) return PrefKind::Float;
    if (kind == kKindString) return PrefKind::String;
    return std::nullopt;
}

// Gives the stored value as bytes whatever its kind: the integer 42 becomes "42". A stored NULL
// gives empty bytes, whereas an absent key or a failed read gives no value at all.
std::optional<PrefsRawValue> SqlitePrefsStore::GetRaw(std::string_view key) {
    auto lock = _gate.Enter();
    auto use = _select->Begin();
    use.BindText(1, key);
    int rc = sqlite3_step(use.stmt);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            Log::Error("SqlitePrefsStore -> GetRaw -> cannot read '{0}': {1}", key, ErrorText(_db, rc));
        return std::nullopt;
    }
    PrefsRawValue raw;
    // Taken before any text is asked for, because the type SQLite reports is undefined once a
    // value has been converted.
    const int type = sqlite3_column_type(use.stmt, 1);
    if (type == SQLITE_BLOB) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(use.stmt, 1));
        // A blob of length zero comes back as a null pointer, and the bytes then stay empty.
        if (p) raw.bytes.assign(p, static_cast<size_t>(sqlite3_column_bytes(use.stmt, 1)));
    } else if (type != SQLITE_NULL) {
        raw.bytes = std::string(ColumnText(use.stmt, 1));
    }
    // Both must hold: text found in a row of kind int or float is not marked as text.
    raw.isText = type == SQLITE_TEXT && ColumnText(use.stmt, 0) == kKindString;
    return raw;
}

}  // namespace engine
