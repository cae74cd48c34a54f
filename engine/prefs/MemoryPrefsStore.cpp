/*
 * Keeps typed values in a map under the gate's lock and undoes them through a log of old values.
 * Writes inside a transaction first record what the key held; EndTransaction replays those records
 * backwards when a level is rolled back. The game's SQL goes to an in-memory SQLite connection
 * that Execute makes on first use. From then on each level is opened and ended on both sides, and
 * a commit's keys stay only if the database keeps its side.
 */
#include "engine/prefs/MemoryPrefsStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransactionError.h"
#include "engine/prefs/SqlConnection.h"

namespace engine {

namespace {
constexpr const char* kName = "MemoryPrefsStore";
}

MemoryPrefsStore::MemoryPrefsStore() = default;
MemoryPrefsStore::~MemoryPrefsStore() = default;

// A key of another kind gives the default too, with no conversion: GetInt on a key set with
// SetFloat answers defaultValue.
int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) {
    auto lock = _gate.Enter();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float MemoryPrefsStore::GetFloat(std::string_view key, float defaultValue) {
    auto lock = _gate.Enter();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto lock = _gate.Enter();
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

// Needs the gate's lock and must run before the write it covers. An absent key is recorded as
// nullopt, which makes RestoreTo erase it.
void MemoryPrefsStore::Remember(std::string_view key) {
    if (_gate.Depth() == 0) return;
    auto it = _values.find(key);
    _undo.push_back({std::string(key), it == _values.end() ? std::nullopt : std::optional<Value>(it->second)});
}

void MemoryPrefsStore::Put(std::string_view key, Value value) {
    auto lock = _gate.Enter();
    Remember(key);
    _values.insert_or_assign(std::string(key), std::move(value));
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) { Put(key, Value(value)); }
void MemoryPrefsStore::SetFloat(std::string_view key, float value) { Put(key, Value(value)); }
void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
}

bool MemoryPrefsStore::HasKey(std::string_view key) {
    auto lock = _gate.Enter();
    return _values.find(key) != _values.end();
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto lock = _gate.Enter();
    auto it = _values.find(key);
    if (it == _values.end()) return;
    Remember(key);
    _values.erase(it);
}

void MemoryPrefsStore::DeleteAll() {
    auto lock = _gate.Enter();
    if (_gate.Depth() > 0)
        for (auto& [k, v] : _values) _undo.push_back({k, std::move(v)});
    _values.clear();
}

std::vector<std::string> MemoryPrefsStore::Keys() {
    auto lock = _gate.Enter();
    std::vector<std::string> out;
    for (auto& [k, v] : _values) out.push_back(k);
    return out;
}

std::optional<PrefKind> MemoryPrefsStore::KindOf(std::string_view key) {
    auto lock = _gate.Enter();
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    // The variant's alternatives stand in the order of PrefKind (int 0, float 1, string 2);
    // changing one without the other breaks this cast.
    return static_cast<PrefKind>(it->second.index());
}

void MemoryPrefsStore::RestoreTo(size_t size) {
    // Newest first, so a key written twice ends at its oldest value: 1 set to 2 and then 3 logs 1,
    // 2 and is put back to 2, then 1.
    while (_undo.size() > size) {
        Undo& u = _undo.back();
        if (u.before)
            _values.insert_or_assign(std::move(u.key), std::move(*u.before));
        else
            _values.erase(u.key);
        _undo.pop_back();
    }
}

void MemoryPrefsStore::BeginTransaction() {
    auto lock = _gate.EnterToBegin(kName);
    const int depth = _gate.Depth() + 1;
    if (_sql) {
        std::string error;
        // Comes before Push and _levelStarts, so a refusal throws with the level count unchanged.
        if (_sql->Begin(depth, &error) != SQLITE_OK)
            throw PrefsTransactionError(
                fmt::format("MemoryPrefsStore -> BeginTransaction -> cannot open a transaction: {0}", error));
    }
    _gate.Push();
    _levelStarts.push_back(_undo.size());
}

bool MemoryPrefsStore::EndTransaction(bool commit) {
    auto lock = _gate.EnterToEnd(kName);
    const int depth = _gate.Depth();
    bool kept = commit;
    if (_sql) {
        std::string error;
        // End stands first in the && so that it runs for a rollback as well.
        kept = _sql->End(depth, commit, &error) && kept;
        if (commit && !kept)
            Log::Error("MemoryPrefsStore -> EndTransaction -> the transaction is undone: {0}", error);
    }
    // A nested commit leaves its entries in the log, where the outer level's rollback still finds
    // them. If the database refuses that nested commit, its connection is doomed and the outermost
    // end restores everything.
    if (depth == 1) {
        if (!kept) RestoreTo(0);
        _undo.clear();
    } else if (!commit) {
        RestoreTo(_levelStarts.back());
    }
    _levelStarts.pop_back();
    _gate.Pop();
    return kept;
}

bool MemoryPrefsStore::InTransaction() { return _gate.HeldByThisThread(); }

bool MemoryPrefsStore::Execute(std::string_view sql, std::initializer_list<SqlValue> params,
                               const SqlRowHandler& onRow) {
    auto lock = _gate.Enter();
    std::string error;
    if (!_sql) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Owns the handle before rc is checked, because SQLite can hand one out even when opening
        // fails and it still has to be closed.
        auto connection = std::make_unique<SqlConnection>(db);
        if (rc != SQLITE_OK) {
            Log::Error("MemoryPrefsStore -> Execute -> no database for the game's tables: {0}",
                       SqlConnection::ErrorText(db, rc));
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        // Opened inside a transaction: it joins at the levels already open.
        for (int depth = 1; depth <= _gate.Depth(); ++depth) {
            // At depth 2 this runs BEGIN and then the savepoint for level 2, which the coming
            // EndTransaction calls expect.
            if (connection->Begin(depth, &error) != SQLITE_OK) {
                Log::Error("MemoryPrefsStore -> Execute -> cannot join the open transaction: {0}", error);
                return false;
            }
        }
        _sql = std::move(connection);
    }
    return _sql->ExecuteForGame(_gate.Depth() > 0, sql, std::span<const SqlValue>(params.begin(), params.size()), onRow,
                                _failures);
}

}  // namespace engine
