#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/IPrefsStore.h"
#include "engine/prefs/PrefsTransactionGate.h"
#include "engine/prefs/PrefsWriteFailures.h"

namespace engine {

class SqlConnection;

// Prefs kept in memory only: tests, and a last resort when the database cannot be opened. The
// game's own tables live in an SQLite database in memory, made on first use, and join transactions
// as they do on disk.
class MemoryPrefsStore final : public IPrefsStore {
public:
    MemoryPrefsStore();
    ~MemoryPrefsStore() override;

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    void FinishSaves() override {}
    std::vector<std::string> Keys() override;
    std::optional<PrefKind> KindOf(std::string_view key) override;
    void BeginTransaction() override;
    bool EndTransaction(bool commit) override;
    bool InTransaction() override;
    bool Execute(std::string_view sql, std::initializer_list<SqlValue> params = {},
                 const SqlRowHandler& onRow = {}) override;

private:
    using Value = std::variant<int, float, std::string>;
    // What a key held before a write inside a transaction, so a rollback can put it back.
    struct Undo {
        std::string key;
        std::optional<Value> before;
    };
    void Put(std::string_view key, Value value);
    void Remember(std::string_view key);
    void RestoreTo(size_t size);

    PrefsTransactionGate _gate;
    std::map<std::string, Value, std::less<>> _values;
    std::vector<Undo> _undo;
    std::vector<size_t> _levelStarts;  // where each open level's entries begin in _undo
    std::unique_ptr<SqlConnection> _sql;
    PrefsWriteFailures _failures{"MemoryPrefsStore"};
};

}  // namespace engine
