#pragma once
// Prefs in an SQLite database ("prefs.db" in the data folder), readable with the sqlite3 shell:
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)   kind: 'int', 'float' or 'string'
// WAL journal with synchronous=NORMAL: every set is its own transaction, so a killed process loses
// nothing that was set and never leaves a half-written value; Save() checkpoints the WAL, which
// makes everything durable against power loss too.
#include <memory>
#include <mutex>
#include <string>

#include "engine/prefs/IPrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore final : public IPrefsStore {
public:
    static constexpr const char* FileName = "prefs.db";

    // The prefs of `dataDir` (made if needed). A database that is corrupt or cannot be read is moved
    // aside (kept, never deleted) and a fresh one made; when nothing can be opened, prefs in memory.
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
    std::vector<std::string> Keys() override;
    std::optional<PrefKind> KindOf(std::string_view key) override;
    std::optional<PrefsRawValue> GetRaw(std::string_view key) override;

    const std::string& Path() const { return _path; }

private:
    enum class OpenStatus { Opened, Unusable, Unavailable };
    struct OpenResult;
    class Statement;

    SqlitePrefsStore(sqlite3* db, std::string path);
    static OpenResult TryOpen(const std::string& path);
    bool Prepare(std::string* error);
    // Runs the cached upsert; `bind` binds the value as parameter 3.
    template <class Bind>
    void Write(const char* method, std::string_view key, const char* kind, Bind&& bind);

    sqlite3* _db = nullptr;
    std::string _path;
    std::mutex _mutex;
    std::unique_ptr<Statement> _select;
    std::unique_ptr<Statement> _upsert;
    std::unique_ptr<Statement> _exists;
    std::unique_ptr<Statement> _delete;
    std::unique_ptr<Statement> _deleteAll;
    std::unique_ptr<Statement> _keys;
};

}  // namespace engine
