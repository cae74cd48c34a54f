/*
 * Gives typed access to the prefs store through one saver per value type, with state kept per
 * runtime and keys built in a single place. A getter asked for a per-user key first lets the move
 * from the global key run, then reads; a setter goes straight to its saver. Change reports are
 * raised at once, or queued while a transaction scope is open and raised in order when the
 * outermost scope closes. Scopes must therefore open and close in strict nesting, and a user id
 * provider has to be set before per-user keys differ from global ones.
 */
#include "game/core/PrefsManager.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/BoolSaver.h"
#include "game/core/DateTimeSaver.h"
#include "game/core/FloatSaver.h"
#include "game/core/IntSaver.h"
#include "game/core/StringSaver.h"

namespace game {
namespace {

// PrefsManager's static state, held by the runtime so that every runtime starts from scratch.
struct PrefsState {
    // The savers are handed GetKey so that the keys they build match the ones the move, HasKey and
    // DeleteKey use here.
    IntSaver _intSaver{&PrefsManager::GetKey};
    FloatSaver _floatSaver{&PrefsManager::GetKey};
    StringSaver _stringSaver{&PrefsManager::GetKey};
    BoolSaver _boolSaver{&PrefsManager::GetKey};
    DateTimeSaver _dateTimeSaver{&PrefsManager::GetKey};
    PrefsManager::ChangeEvent onChangeValue;
    // Changes written inside open PrefsTransactionScopes, raised once the outermost one commits;
    // where each open scope's changes begin.
    std::vector<std::pair<EPrefsKey, PrefsValue>> pendingChanges;
    std::vector<size_t> scopeStarts;
    std::function<std::string()> userIdProvider;
    // Stays set for the life of the runtime, so the missing provider is logged once however many
    // per-user keys are asked for.
    bool missingProviderLogged = false;
};

// Looked up on every call instead of being kept in a static, so a new runtime gets its own
// listeners and needs its provider set again.
PrefsState& State() { return engine::Runtime::Current().Singletons().Get<PrefsState>(); }
engine::IPrefsStore& Store() { return engine::Runtime::Current().Prefs(); }

// Nothing means "use the global key". The id is asked for on each call and not cached, so a
// changed id takes effect with the next key built.
std::optional<std::string> UserID(EPrefsKey key) {
    auto& s = State();
    if (!s.userIdProvider) {
        if (!s.missingProviderLogged) {
            s.missingProviderLogged = true;
            engine::Log::Error(
                "PrefsManager -> GetKey -> no user id provider is set; per-user key '{0}' and "
                "every later one use the global key",
                engine::EnumToString(key));
        }
        return std::nullopt;
    }
    // A provider that throws a standard exception must not break a plain read or write, so it is
    // treated like a missing one, but logged each time.
    try {
        return s.userIdProvider();
    } catch (const std::exception& e) {
        engine::Log::Error("PrefsManager -> GetKey -> user id provider failed ('{0}'); '{1}' uses the global key",
                           e.what(), engine::EnumToString(key));
        return std::nullopt;
    }
}

// A per-user key that is still missing takes over the global value of the same key.
template <class T>
void MigrateToUser(ISaver<T>& saver, engine::PrefKind kind, EPrefsKey key, const std::string& postfix,
                   const T& defaultValue) {
    const std::string userKey = PrefsManager::GetKey(key, true, postfix);
    const std::string globalKey = PrefsManager::GetKey(key, false, postfix);
    if (userKey == globalKey) return;  // no user id: both are the same key, nothing to move
    auto& store = Store();
    // An existing per-user value wins and is never overwritten. The first id to read takes the
    // global value: with 5 under "_X", a read as "en" leaves 5 under "en_X" and removes "_X", so a
    // later read as "de" finds neither key and gets the default.
    if (store.HasKey(userKey) || !store.HasKey(globalKey)) return;
    // Moving a value read with the wrong type would store the default and delete the real value.
    if (store.KindOf(globalKey) != kind) {
        engine::Log::Warning("PrefsManager -> Migrate -> '{0}' holds another type than asked for, left in place",
                             globalKey);
        return;
    }
    T value = saver.GetValue(key, postfix, defaultValue, false);
    // The per-user copy is written and saved before the global one is deleted, so a stop between
    // the two steps leaves the value in both places, not in neither.
    saver.SetValue(key, postfix, value, true, true);
    PrefsManager::DeleteKey(key, postfix, false, true);
}

}  // namespace

// --- bool

bool PrefsManager::GetBool(EPrefsKey key, bool defaultValue, bool withUserId) {
    return GetBool(key, std::string(), defaultValue, withUserId);
}

// The move has to come before the read, or a value still under the global key would be missed and
// the default returned. Bools share PrefKind::Int with integers, so the move's type check does not
// tell the two apart.
bool PrefsManager::GetBool(EPrefsKey key, const std::string& postfix, bool defaultValue, bool withUserId) {
    auto& saver = State()._boolSaver;
    if (withUserId) MigrateToUser<bool>(saver, engine::PrefKind::Int, key, postfix, defaultValue);
    return saver.GetValue(key, postfix, defaultValue, withUserId);
}

// A null postfix counts as an empty one, since building a std::string from null is undefined.
bool PrefsManager::GetBool(EPrefsKey key, const char* postfix, bool defaultValue, bool withUserId) {
    return GetBool(key, std::string(postfix ? postfix : ""), defaultValue, withUserId);
}

void PrefsManager::SetBool(EPrefsKey key, bool value, bool withUserId, bool autosave) {
    SetBool(key, std::string(), value, withUserId, autosave);
}

void PrefsManager::SetBool(EPrefsKey key, const std::string& postfix, bool value, bool withUserId, bool autosave) {
    State()._boolSaver.SetValue(key, postfix, value, withUserId, autosave);
}

void PrefsManager::SetBool(EPrefsKey key, const char* postfix, bool value, bool withUserId, bool autosave) {
    SetBool(key, std::string(postfix ? postfix : ""), value, withUserId, autosave);
}

// --- int

int PrefsManager::GetInt(EPrefsKey key, int defaultValue, bool withUserId) {
    return GetInt(key, std::string(), defaultValue, withUserId);
}

int PrefsManager::GetInt(EPrefsKey key, const std::string& postfix, int defaultValue, bool withUserId) {
    auto& saver = State()._intSaver;
    if (withUserId) MigrateToUser<int>(saver, engine::PrefKind::Int, key, postfix, defaultValue);
    return saver.GetValue(key, postfix, defaultValue, withUserId);
}

void PrefsManager::SetInt(EPrefsKey key, int value, bool withUserId, bool autosave) {
    SetInt(key, std::string(), value, withUserId, autosave);
}

// Writing does not run the move. A per-user write made before any per-user read leaves the global
// value where it is, and later reads no longer move it because the per-user key now exists.
void PrefsManager::SetInt(EPrefsKey key, const std::string& postfix, int value, bool withUserId, bool autosave) {
    State()._intSaver.SetValue(key, postfix, value, withUserId, autosave);
}

void PrefsManager::IncInt(EPrefsKey key, int value, bool withUserId, bool autosave) {
    IncInt(key, std::string(), value, withUserId, autosave);
}

// Reads through GetInt, so for a per-user key a global value is moved first and the increment is
// added to it.
void PrefsManager::IncInt(EPrefsKey key, const std::string& postfix, int value, bool withUserId, bool autosave) {
    const int current = GetInt(key, postfix, 0, withUserId);
    // Summed in 64 bits because a signed 32-bit overflow is undefined. With 2147483647 stored,
    // adding 1 gives 2147483648, which is past the limit, so 2147483647 is written back.
    int64_t total = static_cast<int64_t>(current) + value;
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    if (total < lo || total > hi) {
        const int64_t clamped = total < lo ? lo : hi;
        engine::Log::Warning(
            "PrefsManager -> IncInt -> '{0}' + '{1}' for '{2}' is past the 32-bit range, kept at '{3}'", current, value,
            GetKey(key, withUserId, postfix), clamped);
        total = clamped;
    }
    SetInt(key, postfix, static_cast<int>(total), withUserId, autosave);
}

// --- float

float PrefsManager::GetFloat(EPrefsKey key, float defaultValue, bool withUserId) {
    return GetFloat(key, std::string(), defaultValue, withUserId);
}

float PrefsManager::GetFloat(EPrefsKey key, const std::string& postfix, float defaultValue, bool withUserId) {
    auto& saver = State()._floatSaver;
    if (withUserId) MigrateToUser<float>(saver, engine::PrefKind::Float, key, postfix, defaultValue);
    return saver.GetValue(key, postfix, defaultValue, withUserId);
}

void PrefsManager::SetFloat(EPrefsKey key, float value, bool withUserId, bool autosave) {
    SetFloat(key, std::string(), value, withUserId, autosave);
}

void PrefsManager::SetFloat(EPrefsKey key, const std::string& postfix, float value, bool withUserId, bool autosave) {
    State()._floatSaver.SetValue(key, postfix, value, withUserId, autosave);
}

// --- string

std::string PrefsManager::GetString(EPrefsKey key, const std::string& defaultValue, bool withUserId) {
    return GetString(key, std::string(), defaultValue, withUserId);
}

std::string PrefsManager::GetString(EPrefsKey key, const std::string& postfix, const std::string& defaultValue,
                                    bool withUserId) {
    auto& saver = State()._stringSaver;
    if (withUserId) MigrateToUser<std::string>(saver, engine::PrefKind::String, key, postfix, defaultValue);
    return saver.GetValue(key, postfix, defaultValue, withUserId);
}

// Needed for text literals: a pointer converts to bool more readily than to std::string, so
// without this form GetString(key, "a", "b") would take "a" as the default value and "b" as
// withUserId.
std::string PrefsManager::GetString(EPrefsKey key, const std::string& postfix, const char* defaultValue,
                                    bool withUserId) {
    return GetString(key, postfix, std::string(defaultValue ? defaultValue : ""), withUserId);
}

void PrefsManager::SetString(EPrefsKey key, const std::string& value, bool withUserId, bool autosave) {
    SetString(key, std::string(), value, withUserId, autosave);
}

void PrefsManager::SetString(EPrefsKey key, const std::string& postfix, const std::string& value, bool withUserId,
                             bool autosave) {
    State()._stringSaver.SetValue(key, postfix, value, withUserId, autosave);
}

// Keeps a literal value from being taken as withUserId, as in the matching GetString; a null value
// is stored as empty text.
void PrefsManager::SetString(EPrefsKey key, const std::string& postfix, const char* value, bool withUserId,
                             bool autosave) {
    SetString(key, postfix, std::string(value ? value : ""), withUserId, autosave);
}

// --- date

engine::DateTime PrefsManager::GetDateTime(EPrefsKey key, const engine::DateTime& defaultValue, bool withUserId) {
    return GetDateTime(key, std::string(), defaultValue, withUserId);
}

// Dates are kept under PrefKind::String, so that is the kind a global value must have to be moved.
engine::DateTime PrefsManager::GetDateTime(EPrefsKey key, const std::string& postfix,
                                           const engine::DateTime& defaultValue, bool withUserId) {
    auto& saver = State()._dateTimeSaver;
    if (withUserId) MigrateToUser<engine::DateTime>(saver, engine::PrefKind::String, key, postfix, defaultValue);
    return saver.GetValue(key, postfix, defaultValue, withUserId);
}

void PrefsManager::SetDateTime(EPrefsKey key, const engine::DateTime& value, bool withUserId, bool autosave) {
    SetDateTime(key, std::string(), value, withUserId, autosave);
}

void PrefsManager::SetDateTime(EPrefsKey key, const std::string& postfix, const engine::DateTime& value,
                               bool withUserId, bool autosave) {
    State()._dateTimeSaver.SetValue(key, postfix, value, withUserId, autosave);
}

// --- keys

std::optional<engine::PrefsRawValue> PrefsManager::GetRaw(EPrefsKey key, const std::string& postfix,
                                                         bool withUserId) {
    return Store().GetRaw(GetKey(key, withUserId, postfix));
}

// Looks only at the exact key and moves nothing: with withUserId it answers false for a value
// still under the global key, though a getter would find it.
bool PrefsManager::HasKey(EPrefsKey key, const std::string& postfix, bool withUserId) {
    return Store().HasKey(GetKey(key, withUserId, postfix));
}

bool PrefsManager::HasKey(const std::string& key) { return Store().HasKey(key); }

// Removes only the one key named. After a per-user delete, a global value of the same key, if
// there is one, is moved in by the next per-user read.
void PrefsManager::DeleteKey(EPrefsKey key, const std::string& postfix, bool withUserId, bool autosave) {
    DeleteKey(GetKey(key, withUserId, postfix), autosave);
}

void PrefsManager::DeleteKey(const std::string& key, bool autosave) {
    Store().DeleteKey(key);
    if (autosave) Save();
}

void PrefsManager::DeleteAll(bool autosave) {
    Store().DeleteAll();
    if (autosave) Save();
}

void PrefsManager::Save() { Store().Save(); }

// With id "en", key X and postfix "3" the result is "en_X3"; without an id it is "_X3". The
// underscore is added in both cases, so an empty id yields exactly the global key.
std::string PrefsManager::GetKey(EPrefsKey key, bool withUserId, const std::string& postfix) {
    std::string out;
    if (withUserId) {
        if (auto id = UserID(key)) out = std::move(*id);
    }
    out += '_';
    out += engine::EnumToString(key);
    out += postfix;
    return out;
}

PrefsManager::ChangeEvent& PrefsManager::onChangeValue() { return State().onChangeValue; }

void PrefsManager::ReportChange(EPrefsKey key, PrefsValue value) {
    auto& s = State();
    // Both conditions are needed: with a scope noted but no transaction running in the store,
    // there is no commit to wait for and the change is raised at once.
    if (!s.scopeStarts.empty() && Store().InTransaction()) {
        s.pendingChanges.emplace_back(key, std::move(value));
        return;
    }
    s.onChangeValue.Invoke(key, value);
}

// Remembers how many changes were already waiting, so a rollback of this scope can drop its own
// and keep those of the scopes around it.
void PrefsManager::ScopeOpened() {
    auto& s = State();
    s.scopeStarts.push_back(s.pendingChanges.size());
}

// Closes the innermost scope. A kept inner scope leaves its changes in the queue, where they now
// share the fate of the outer one; a close without a matching open does nothing.
void PrefsManager::ScopeClosed(bool kept) {
    auto& s = State();
    if (s.scopeStarts.empty()) return;
    const size_t start = s.scopeStarts.back();
    s.scopeStarts.pop_back();
    // If the outer scope queued 2 changes and the inner one 1, the inner start is 2, so its
    // rollback erases from index 2 and the outer 2 remain.
    if (!kept) s.pendingChanges.erase(s.pendingChanges.begin() + static_cast<std::ptrdiff_t>(start), s.pendingChanges.end());
    if (!s.scopeStarts.empty()) return;
    // The queue is emptied before any handler runs, because a handler may write or open a scope of
    // its own, and adding to the list being walked would invalidate the loop.
    auto changes = std::move(s.pendingChanges);
    s.pendingChanges.clear();
    for (const auto& [key, value] : changes) s.onChangeValue.Invoke(key, value);
}

bool PrefsManager::Execute(std::string_view sql, std::initializer_list<engine::SqlValue> params,
                           const engine::SqlRowHandler& onRow) {
    return Store().Execute(sql, params, onRow);
}

// A transaction running in the store without a PrefsTransactionScope does not count.
bool PrefsManager::InTransaction() { return !State().scopeStarts.empty() && Store().InTransaction(); }

// Replaces the earlier provider; an empty function sends per-user keys back to the global ones.
// Values stored under a former id stay under their old keys.
void PrefsManager::SetUserIdProvider(std::function<std::string()> provider) {
    State().userIdProvider = std::move(provider);
}

}  // namespace game
