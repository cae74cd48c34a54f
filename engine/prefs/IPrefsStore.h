#pragma once
// The engine's persistent key-value preferences: typed int, float and text values, transactions
// that commit several keys at once, and statements on the game's own tables in the same database.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/SqlRow.h"
#include "engine/prefs/SqlValue.h"

namespace engine {

enum class PrefKind { Int, Float, String };

// What a key holds, whatever its kind: the stored bytes (a number as its text, SQL NULL as none)
// and whether they are a text value GetString answers. For keeping aside what cannot be read.
struct PrefsRawValue {
    std::string bytes;
    bool isText = false;
};

class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every set outside a transaction is already durable against a killed process. Save asks for
    // durability against power loss of everything set before it; it returns at once and the sync runs
    // off the caller's thread (asked inside a transaction, it is asked again once the transaction ends).
    virtual void Save() = 0;
    // Blocks until everything Save was asked for is on disk.
    virtual void FinishSaves() = 0;
    virtual std::vector<std::string> Keys() = 0;
    virtual std::optional<PrefKind> KindOf(std::string_view key) = 0;
    // Nothing when the key is absent. By default from KindOf and the typed reads; a store that can
    // hold values of no kind (a damaged or hand-edited database) answers those too.
    virtual std::optional<PrefsRawValue> GetRaw(std::string_view key);

    // Transactions, used through PrefsTransaction. Begin opens one, or a nested level of the one this
    // thread holds; it throws PrefsTransactionError when another thread holds one or when none can be
    // opened. Single calls from other threads wait until the transaction ends. End closes the innermost
    // level: a commit joins a nested level to the level around it and writes the outermost one at
    // once; a rollback undoes the level's writes. A write that fails inside a transaction undoes the
    // whole transaction. End answers whether the level's writes are kept.
    virtual void BeginTransaction() = 0;
    virtual bool EndTransaction(bool commit) = 0;
    // Whether the calling thread holds an open transaction.
    virtual bool InTransaction() = 0;

    // Runs one SQL statement on the game's own tables in the prefs database (inside the open
    // transaction when this thread holds one, so its rows commit with the keys or not at all). Values
    // bind by position (?1, ?2 ...); each row goes to `onRow`. A failure is logged and answers false;
    // a failed statement that writes undoes the open transaction. The prefs table itself is the
    // store's; statements that open, end or attach are refused.
    virtual bool Execute(std::string_view sql, std::initializer_list<SqlValue> params = {},
                         const SqlRowHandler& onRow = {}) = 0;
};

}  // namespace engine
