#pragma once
// One SQLite connection of a prefs store: the handle, the levels of its open transaction (BEGIN
// IMMEDIATE, then a savepoint per nested level), and the game's own statements, prepared once and
// kept. Not locked: the store calls it under its lock.
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/prefs/SqlRow.h"
#include "engine/prefs/SqlValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsWriteFailures;

class SqlConnection {
public:
    explicit SqlConnection(sqlite3* db);  // takes the handle over
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    sqlite3* Handle() const { return _db; }

    // Opens level `depth` (1 is the outermost). Answers an SQLite result code.
    int Begin(int depth, std::string* error);
    // Closes level `depth`. A commit releases a nested level into the one around it and writes the
    // outermost one; a rollback undoes the level. Once doomed, the transaction is undone whole at its
    // outermost level. True when the level's writes are kept.
    bool End(int depth, bool commit, std::string* error);

    // A write inside the transaction failed: none of the transaction may be kept.
    void Doom() { _doomed = true; }
    bool Doomed() const { return _doomed; }

    // One statement of the game's own, with `params` bound by position; rows go to `onRow`. Statements
    // that open, end or name transactions, attach databases, or hold more than one statement are
    // refused. `writes` says whether the statement can change the database. Answers a result code.
    int Execute(std::string_view sql, std::span<const SqlValue> params, const SqlRowHandler& onRow, std::string* error,
                bool* writes);

    // Execute as a store runs it for the game: refused once the open transaction is doomed; a failed
    // write inside a transaction dooms it; failures are said through `failures`, keyed by the SQL.
    bool ExecuteForGame(bool inTransaction, std::string_view sql, std::span<const SqlValue> params,
                        const SqlRowHandler& onRow, PrefsWriteFailures& failures);

    static std::string ErrorText(sqlite3* db, int rc);

private:
    int Run(const char* sql, std::string* error);
    sqlite3_stmt* Prepared(std::string_view sql, std::string* error, int* rc);

    sqlite3* _db;
    bool _doomed = false;
    std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
};

}  // namespace engine
