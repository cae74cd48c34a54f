#pragma once
// Prefs in an SQLite database ("prefs.db" in the data folder), readable with the sqlite3 shell:
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)   kind: 'int', 'float' or 'string'
// The game's own tables (a ledger, say) live in the same file and join its transactions (Execute).
// WAL journal with synchronous=NORMAL: every set outside a transaction is its own transaction, and a
// transaction commits all its writes at once, so a killed process loses nothing that was committed
// and never leaves a half-written value or half a transaction. Commits append to the WAL on the
// caller's thread and never sync; Save() asks the background writer (PrefsSyncWriter) to checkpoint,
// which makes everything committed before it durable against power loss too. The store's own
// connection checkpoints only when it closes, after the writer has finished.
#include <memory>
#include <string>

#include "engine/prefs/IPrefsStore.h"
#include "engine/prefs/PrefsTransactionGate.h"
#include "engine/prefs/PrefsWriteFailures.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsSyncWriter;
class SqlConnection;

class SqlitePrefsStore final : public IPrefsStore {
public:
    static constexpr const char* FileName = "prefs.db";

    // The prefs of `dataDir` (made if needed). A database that is corrupt or cannot be read is moved
    // aside (kept, never deleted) and a fresh one made. One that can be read but not written is read
    // into memory as it is, with one error line: the game plays, nothing is saved this run. When
    // nothing can be opened, prefs in memory.
    static std::unique_ptr<IPrefsStore> OpenOrFallback(const std::string& dataDir);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;
    void FinishSaves() override;
    std::vector<std::string> Keys() override;
    std::optional<PrefKind> KindOf(std::string_view key) override;
    std::optional<PrefsRawValue> GetRaw(std::string_view key) override;
    void BeginTransaction() override;
    bool EndTransaction(bool commit) override;
    bool InTransaction() override;
    bool Execute(std::string_view sql, std::initializer_list<SqlValue> params = {},
                 const SqlRowHandler& onRow = {}) override;

    const std::string& Path() const { return _path; }
    // True when the file could only be read: the store works on a copy in memory.
    bool ReadOnly() const { return _readOnly; }

private:
    enum class OpenStatus { Opened, Unusable, Unavailable };
    struct OpenResult;
    class Statement;

    SqlitePrefsStore(sqlite3* db, std::string path, bool readOnly);
    static OpenResult TryOpen(const std::string& path);
    static OpenResult TryOpenReadOnly(const std::string& path, const std::string& why);
    bool Prepare(std::string* error);
    // A write that cannot go on because the open transaction already failed; logs and answers true.
    bool Refused(const char* method, std::string_view key);
    void Failed(const char* method, std::string_view key, int rc, const std::string& what);
    // Runs the cached upsert; `bind` binds the value as parameter 3.
    template <class Bind>
    void Write(const char* method, std::string_view key, const char* kind, Bind&& bind);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::unique_ptr<SqlConnection> _connection;
    sqlite3* _db = nullptr;  // the connection's handle
    std::string _path;
    bool _readOnly = false;
    bool _saveAfterCommit = false;
    PrefsTransactionGate _gate;
    PrefsWriteFailures _failures{"SqlitePrefsStore"};
    std::unique_ptr<PrefsSyncWriter> _writer;  // none in memory or without a WAL
    std::unique_ptr<Statement> _select;
    std::unique_ptr<Statement> _upsert;
    std::unique_ptr<Statement> _exists;
    std::unique_ptr<Statement> _delete;
    std::unique_ptr<Statement> _deleteAll;
    std::unique_ptr<Statement> _keys;
};

}  // namespace engine
