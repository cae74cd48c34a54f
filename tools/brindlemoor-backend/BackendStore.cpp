/*
 * Each public call turns into SQL that goes through Run, which takes the lock, binds the arguments
 * as text and hands the rows back as strings. Lookups start with an empty optional that only a row
 * callback fills, so a missing row comes back as nullopt while an SQLite failure is thrown. The
 * constructor must leave either a checked database with its tables or a null _db; with null, Run
 * throws "no store". The lock is recursive because methods of several steps hold it around their
 * own calls of Run.
 */
#include "BackendStore.h"

#include <cstring>

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace backend {

namespace fs = std::filesystem;

namespace {
// Runs on every open, so each statement must be harmless on a file that already has its tables;
// changing a column here does not alter an existing table. social_id is UNIQUE yet may be NULL in
// many rows, so an unlinked account must hold NULL: two empty strings would collide.
const char* const Schema =
    "CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY, display_name TEXT NOT NULL DEFAULT '',"
    " avatar_url TEXT NOT NULL DEFAULT '', social_id TEXT UNIQUE, created INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS devices(device_id TEXT PRIMARY KEY, account_id TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sessions(ticket TEXT PRIMARY KEY, account_id TEXT NOT NULL, created INTEGER);"
    "CREATE TABLE IF NOT EXISTS stats(account_id TEXT NOT NULL, name TEXT NOT NULL, version INTEGER NOT NULL,"
    " value INTEGER NOT NULL, PRIMARY KEY(account_id, name, version));"
    "CREATE TABLE IF NOT EXISTS cloud(account_id TEXT PRIMARY KEY, data TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS social_tokens(token TEXT PRIMARY KEY, social_id TEXT NOT NULL,"
    " permissions TEXT NOT NULL, expires INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// Reads by position, so the order must match the column list in AccountColumns.
Account RowToAccount(const std::vector<std::string>& r) {
    Account a;
    a.id = r[0];
    a.displayName = r[1];
    a.avatarUrl = r[2];
    a.socialId = r[3];
    a.created = std::atoll(r[4].c_str());
    return a;
}
// IFNULL gives unlinked accounts an empty socialId. The trailing space lets callers append a WHERE
// clause.
const char* const AccountColumns = "SELECT id, display_name, avatar_url, IFNULL(social_id, ''), created FROM accounts ";
}  // namespace

BackendStore::BackendStore(const std::string& dir) {
    // Errors from the folder and file steps are not thrown; if they matter, Open fails and ok()
    // reports it.
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string path = (fs::path(dir) / "backend.db").string();
    if (Open(path)) return;
    // Unreadable or failing its check: keep it aside, start a fresh one.
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    if (fs::exists(path)) {
        _movedAside = path + ".corrupt-" + std::to_string(std::time(nullptr));
        fs::rename(path, _movedAside, ec);
        // The side files belong to the database just moved, and must not be picked up by the fresh
        // one of the same name.
        fs::remove(path + "-wal", ec);
        fs::remove(path + "-shm", ec);
    }
    if (!Open(path)) {
        // sqlite3_open can leave a handle even when it fails. It is closed and nulled because ok()
        // tests only the pointer, and the destructor would close it again.
        if (_db) sqlite3_close(_db);
        _db = nullptr;
    }
}

BackendStore::~BackendStore() {
    if (_db) sqlite3_close(_db);
}

// On failure _db may still hold a handle, which the caller has to close.
bool BackendStore::Open(const std::string& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) return false;
    sqlite3_busy_timeout(_db, 2000);
    bool good = false;
    sqlite3_stmt* st = nullptr;
    // A sound file gives the single row "ok"; otherwise the rows describe problems, so the first
    // row is enough to decide.
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        good = t && std::string(reinterpret_cast<const char*>(t)) == "ok";
    }
    // Finalizing a null statement does nothing, so this also covers a failed prepare.
    sqlite3_finalize(st);
    if (!good) return false;
    char* err = nullptr;
    // With WAL, NORMAL does not sync at each commit: a power cut may lose the latest commits but
    // leaves the database consistent.
    if (sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, &err) != SQLITE_OK ||
        sqlite3_exec(_db, Schema, nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Takes no lock and does not count as a write, so the caller must hold _lock, as LinkSocial does
// around its transaction.
void BackendStore::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

void BackendStore::Run(const char* sql, const std::vector<std::string>& args,
                       const std::function<void(const std::vector<std::string>&)>& onRow) {
    std::lock_guard g(_lock);
    if (!_db) throw std::runtime_error("no store");
    // Anything not starting with exactly "SELECT" counts, even if it changes no row or fails. An
    // extra count only makes kept results be read again.
    if (std::strncmp(sql, "SELECT", 6) != 0) ++_writes;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(_db));
    // Parameters count from 1, and SQLITE_TRANSIENT makes SQLite copy the bytes. Numbers arrive as
    // text too; the INTEGER columns convert them when storing and comparing.
    for (size_t i = 0; i < args.size(); ++i)
        sqlite3_bind_text(st, int(i + 1), args[i].data(), int(args[i].size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!onRow) continue;
        std::vector<std::string> row;
        int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            // NULL and empty text both reach the callback as "".
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        onRow(row);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db));
}

std::optional<Account> BackendStore::FindAccount(const std::string& id) {
    std::optional<Account> out;
    Run((std::string(AccountColumns) + "WHERE id = ?").c_str(), {id}, [&](auto& r) { out = RowToAccount(r); });
    return out;
}

// No foreign key ties devices to accounts, so a device row whose account is absent also gives
// nullopt.
std::optional<Account> BackendStore::FindByDevice(const std::string& deviceId) {
    std::optional<std::string> id;
    Run("SELECT account_id FROM devices WHERE device_id = ?", {deviceId}, [&](auto& r) { id = r[0]; });
    return id ? FindAccount(*id) : std::nullopt;
}

// UNIQUE allows one match at most. Unlinked accounts hold NULL, which "=" does not match, even for
// an empty id.
std::optional<Account> BackendStore::FindBySocial(const std::string& socialId) {
    std::optional<Account> out;
    Run((std::string(AccountColumns) + "WHERE social_id = ?").c_str(), {socialId},
        [&](auto& r) { out = RowToAccount(r); });
    return out;
}

// An id already in use breaks the primary key and throws, so an existing account is not
// overwritten.
Account BackendStore::CreateAccount(const std::string& id, int64_t now) {
    Run("INSERT INTO accounts(id, created) VALUES(?, ?)", {id, std::to_string(now)});
    return *FindAccount(id);
}

// A device points to one account and linking it again moves it; an account may have several
// devices.
void BackendStore::LinkDevice(const std::string& deviceId, const std::string& accountId) {
    Run("INSERT INTO devices(device_id, account_id) VALUES(?, ?) "
        "ON CONFLICT(device_id) DO UPDATE SET account_id = excluded.account_id",
        {deviceId, accountId});
}

void BackendStore::LinkSocial(const std::string& accountId, const std::string& socialId) {
    // Held for the whole transaction, since other threads share this connection and their
    // statements would otherwise land inside it.
    std::lock_guard g(_lock);
    // Takes the write lock at once. It stands outside the try because, if it fails, there is
    // nothing to roll back.
    Exec("BEGIN IMMEDIATE");
    try {
        // The old owner must be cleared first, or the next update would break the UNIQUE rule.
        Run("UPDATE accounts SET social_id = NULL WHERE social_id = ?", {socialId});
        Run("UPDATE accounts SET social_id = ? WHERE id = ?", {socialId, accountId});
        Exec("COMMIT");
    } catch (...) {
        Exec("ROLLBACK");
        throw;
    }
}

void BackendStore::UnlinkSocial(const std::string& accountId) {
    Run("UPDATE accounts SET social_id = NULL WHERE id = ?", {accountId});
}

void BackendStore::SetDisplayName(const std::string& accountId, const std::string& name) {
    Run("UPDATE accounts SET display_name = ? WHERE id = ?", {name, accountId});
}

void BackendStore::SetAvatarUrl(const std::string& accountId, const std::string& url) {
    Run("UPDATE accounts SET avatar_url = ? WHERE id = ?", {url, accountId});
}

// No ORDER BY, so callers must not rely on the order.
std::vector<Account> BackendStore::AllAccounts() {
    std::vector<Account> out;
    Run(AccountColumns, {}, [&](auto& r) { out.push_back(RowToAccount(r)); });
    return out;
}

void BackendStore::PutSession(const std::string& ticket, const std::string& accountId, int64_t now) {
    Run("INSERT OR REPLACE INTO sessions(ticket, account_id, created) VALUES(?, ?, ?)",
        {ticket, accountId, std::to_string(now)});
}

std::optional<std::string> BackendStore::SessionAccount(const std::string& ticket) {
    std::optional<std::string> out;
    Run("SELECT account_id FROM sessions WHERE ticket = ?", {ticket}, [&](auto& r) { out = r[0]; });
    return out;
}

int BackendStore::AddStat(const std::string& accountId, const std::string& name, int version, int delta) {
    // Keeps another thread from changing the value between the update and the read back.
    std::lock_guard g(_lock);
    // The sum is made in 64 bits and capped so that it fits an int: 2147483600 + 100 is stored as
    // 2147483647.
    Run("INSERT INTO stats(account_id, name, version, value) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(account_id, name, version) DO UPDATE SET value = MIN(value + excluded.value, 2147483647)",
        {accountId, name, std::to_string(version), std::to_string(delta)});
    return Stat(accountId, name, version).value_or(0);
}

// nullopt means no row for that week, which differs from a stored 0.
std::optional<int> BackendStore::Stat(const std::string& accountId, const std::string& name, int version) {
    std::optional<int> out;
    Run("SELECT value FROM stats WHERE account_id = ? AND name = ? AND version = ?",
        {accountId, name, std::to_string(version)}, [&](auto& r) { out = std::atoi(r[0].c_str()); });
    return out;
}

// Rows come unsorted, and accounts without a row are left out; ranking is up to the caller.
std::vector<StatRow> BackendStore::Stats(const std::string& name, int version) {
    std::vector<StatRow> out;
    Run("SELECT account_id, value FROM stats WHERE name = ? AND version = ?", {name, std::to_string(version)},
        [&](auto& r) { out.push_back({r[0], std::atoi(r[1].c_str())}); });
    return out;
}

// Removes the row instead of writing 0, so Stat then answers nullopt.
void BackendStore::ClearStat(const std::string& accountId, const std::string& name, int version) {
    Run("DELETE FROM stats WHERE account_id = ? AND name = ? AND version = ?",
        {accountId, name, std::to_string(version)});
}

std::optional<std::string> BackendStore::CloudData(const std::string& accountId) {
    std::optional<std::string> out;
    Run("SELECT data FROM cloud WHERE account_id = ?", {accountId}, [&](auto& r) { out = r[0]; });
    return out;
}

void BackendStore::SetCloudData(const std::string& accountId, const std::string& data) {
    Run("INSERT OR REPLACE INTO cloud(account_id, data) VALUES(?, ?)", {accountId, data});
}

void BackendStore::PutToken(const std::string& token, const SocialToken& t) {
    Run("INSERT OR REPLACE INTO social_tokens(token, social_id, permissions, expires) VALUES(?, ?, ?, ?)",
        {token, t.socialId, t.permissions, std::to_string(t.expires)});
}

// An expired token is still returned; the caller has to compare `expires` with its own clock.
std::optional<SocialToken> BackendStore::Token(const std::string& token) {
    std::optional<SocialToken> out;
    Run("SELECT social_id, permissions, expires FROM social_tokens WHERE token = ?", {token},
        [&](auto& r) { out = SocialToken{r[0], r[1], std::atoll(r[2].c_str())}; });
    return out;
}

std::optional<std::string> BackendStore::Meta(const std::string& key) {
    std::optional<std::string> out;
    Run("SELECT value FROM meta WHERE key = ?", {key}, [&](auto& r) { out = r[0]; });
    return out;
}

void BackendStore::SetMeta(const std::string& key, const std::string& value) {
    Run("INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)", {key, value});
}

}  // namespace backend
