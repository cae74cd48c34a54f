/*
 * Runs SQL on one SQLite connection that it owns, keeps prepared statements by their text, and
 * maps transaction levels to BEGIN for level 1 and savepoints for deeper ones. ExecuteForGame
 * passes a statement to Execute, which gets it from Prepared, binds the values and steps through
 * the rows. _doomed ties these to the transactions: a failed write sets it, later statements in
 * the transaction are then refused, and the outermost End rolls back instead of committing. Begin
 * and End must come in matching pairs, with the depth the store counts.
 */
#include "engine/prefs/SqlConnection.h"

#include <sqlite3.h>

#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsWriteFailures.h"

namespace engine {

namespace {

constexpr size_t kMaxKeptStatements = 64;

// Skips blanks and SQL comments.
std::string_view SkipSpace(std::string_view sql) {
    // Repeats because blanks and comments can alternate. An unclosed comment swallows the rest;
    // the search for a block's end starts at 2 so that its opening star cannot also close it.
    for (;;) {
        size_t i = 0;
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
        sql.remove_prefix(i);
        if (sql.starts_with("--")) {
            size_t end = sql.find('\n');
            sql.remove_prefix(end == std::string_view::npos ? sql.size() : end + 1);
        } else if (sql.starts_with("/*")) {
            size_t end = sql.find("*/", 2);
            sql.remove_prefix(end == std::string_view::npos ? sql.size() : end + 2);
        } else {
            return sql;
        }
    }
}

// The store keeps the transaction's levels; the game's SQL must not open or end them behind it.
bool IsTransactionControl(std::string_view sql) {
    sql = SkipSpace(sql);
    size_t n = 0;
    while (n < sql.size() && std::isalpha(static_cast<unsigned char>(sql[n]))) ++n;
    // Upper-cased because SQL keywords ignore case, and compared as a whole word: "commit;" gives
    // COMMIT and is refused, "committed" is not.
    std::string word;
    for (size_t i = 0; i < n; ++i) word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
    static constexpr std::array<std::string_view, 8> kRefused = {"BEGIN",   "COMMIT",  "END",    "ROLLBACK",
                                                                 "SAVEPOINT", "RELEASE", "ATTACH", "DETACH"};
    for (auto refused : kRefused)
        if (word == refused) return true;
    return false;
}

std::string LevelName(int depth) { return "prefs_level_" + std::to_string(depth); }

}  // namespace

SqlConnection::SqlConnection(sqlite3* db) : _db(db) {}

SqlConnection::~SqlConnection() {
    for (auto& [sql, stmt] : _statements) sqlite3_finalize(stmt);
    if (_db) sqlite3_close_v2(_db);
}

// Call it right after the failure: the next call on the connection can replace SQLite's message.
std::string SqlConnection::ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fmt::format("{0} (code {1})", text, rc);
}

int SqlConnection::Run(const char* sql, std::string* error) {
    int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && error) *error = ErrorText(_db, rc);
    return rc;
}

int SqlConnection::Begin(int depth, std::string* error) {
    if (depth == 1) {
        _doomed = false;
        // IMMEDIATE takes the write lock now, so a busy database refuses here and not at the first
        // write.
        return Run("BEGIN IMMEDIATE", error);
    }
    // Answers OK without a savepoint; End on this level sees _doomed and releases none.
    if (_doomed) return SQLITE_OK;  // nothing of it will be kept; the outermost level undoes it all
    int rc = Run(("SAVEPOINT " + LevelName(depth)).c_str(), error);
    if (rc != SQLITE_OK) _doomed = true;
    return rc;
}

bool SqlConnection::End(int depth, bool commit, std::string* error) {
    // Autocommit is back on when SQLite has ended the transaction by itself, and then there is no
    // savepoint left to release.
    const bool open = sqlite3_get_autocommit(_db) == 0;
    if (depth == 1) {
        bool kept = false;
        if (commit && !_doomed) {
            kept = Run("COMMIT", error) == SQLITE_OK;
        } else if (commit && error) {
            *error = "a write inside it failed";
        }
        // Some errors end the transaction on their own; what is left of it goes.
        if (!kept && sqlite3_get_autocommit(_db) == 0) Run("ROLLBACK", nullptr);
        _doomed = false;
        return kept;
    }
    if (_doomed || !open) {
        _doomed = true;
        return false;
    }
    const std::string level = LevelName(depth);
    if (commit) {
        if (Run(("RELEASE " + level).c_str(), error) == SQLITE_OK) return true;
        _doomed = true;
        return false;
    }
    // ROLLBACK TO undoes the writes but leaves the savepoint open; RELEASE then removes it.
    if (Run(("ROLLBACK TO " + level).c_str(), error) != SQLITE_OK ||
        Run(("RELEASE " + level).c_str(), error) != SQLITE_OK)
        _doomed = true;
    return false;
}

sqlite3_stmt* SqlConnection::Prepared(std::string_view sql, std::string* error, int* rc) {
    if (auto it = _statements.find(sql); it != _statements.end()) {
        // A statement still giving rows to an outer handler cannot be shared: binding and stepping
        // it again would disturb that run.
        if (!sqlite3_stmt_busy(it->second)) return it->second;
        if (error) *error = "the statement is already running (a row handler ran it again)";
        *rc = SQLITE_MISUSE;
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    *rc = sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (*rc != SQLITE_OK) {
        if (error) *error = ErrorText(_db, *rc);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // tail points to where SQLite stopped reading. "DELETE FROM a; DELETE FROM b" leaves the
    // second statement, which would otherwise be dropped silently; trailing blanks and comments
    // are allowed.
    const std::string_view rest(tail, static_cast<size_t>(sql.data() + sql.size() - tail));
    if (!stmt || !SkipSpace(rest).empty()) {
        if (error) *error = stmt ? "more than one statement" : "no statement";
        sqlite3_finalize(stmt);
        *rc = SQLITE_MISUSE;
        return nullptr;
    }
    if (_statements.size() >= kMaxKeptStatements) {
        for (auto& [text, kept] : _statements) sqlite3_finalize(kept);
        _statements.clear();
    }
    _statements.emplace(std::string(sql), stmt);
    return stmt;
}

int SqlConnection::Execute(std::string_view sql, std::span<const SqlValue> params, const SqlRowHandler& onRow,
                           std::string* error, bool* writes) {
    if (writes) *writes = false;
    if (IsTransactionControl(sql)) {
        if (error) *error = "statements that open, end or attach are the store's own";
        return SQLITE_MISUSE;
    }
    int rc = SQLITE_OK;
    sqlite3_stmt* stmt = Prepared(sql, error, &rc);
    if (!stmt) return rc;
    // Set before binding, so a wrong value count on a writing statement also dooms an open
    // transaction, while SQL that cannot be prepared does not.
    if (writes) *writes = sqlite3_stmt_readonly(stmt) == 0;

    // Runs on every way out from here, also when a row handler throws. Without it the kept
    // statement could stay busy and hold pointers to the caller's text.
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{stmt};

    if (static_cast<size_t>(sqlite3_bind_parameter_count(stmt)) != params.size()) {
        if (error)
            *error = fmt::format("the statement takes '{0}' values, '{1}' given", sqlite3_bind_parameter_count(stmt),
                                 params.size());
        return SQLITE_RANGE;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>) {
                    rc = sqlite3_bind_null(stmt, index);
                } else if constexpr (std::is_same_v<V, int64_t>) {
                    rc = sqlite3_bind_int64(stmt, index, v);
                } else if constexpr (std::is_same_v<V, double>) {
                    rc = sqlite3_bind_double(stmt, index, v);
                } else {
                    // SQLITE_STATIC makes no copy: the text must live until the bindings are
                    // cleared, which happens before this method returns.
                    rc = sqlite3_bind_text64(stmt, index, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
                }
            },
            params[i].Get());
        if (rc != SQLITE_OK) {
            if (error) *error = ErrorText(_db, rc);
            return rc;
        }
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (onRow) onRow(SqlRow(stmt));
    }
    if (rc != SQLITE_DONE) {
        if (error) *error = ErrorText(_db, rc);
        return rc;
    }
    return SQLITE_OK;
}

bool SqlConnection::ExecuteForGame(bool inTransaction, std::string_view sql, std::span<const SqlValue> params,
                                   const SqlRowHandler& onRow, PrefsWriteFailures& failures) {
    // Refused because nothing of the transaction is kept, and if SQLite has already ended it the
    // statement would commit on its own.
    if (inTransaction && _doomed) {
        failures.Failed("Execute", sql, SQLITE_ABORT,
                        fmt::format("'{0}' not run: a write of the open transaction failed, it is undone", sql));
        return false;
    }
    std::string error;
    bool writes = false;
    int rc = Execute(sql, params, onRow, &error, &writes);
    if (rc == SQLITE_OK) {
        failures.Succeeded(sql);
        return true;
    }
    if (writes && inTransaction) _doomed = true;
    failures.Failed("Execute", sql, rc, fmt::format("'{0}' failed: {1}", sql, error));
    return false;
}

}  // namespace engine
