#pragma once
// The game's only way into the prefs store. A stored key is
//   [user id] "_" <EPrefsKey member name> [postfix]
// where the user id (the current interface language) is there only for per-user keys. Reading a
// per-user key that is still missing first moves a global value of the same key over to it.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/prefs/IPrefsStore.h"
#include "engine/prefs/SqlRow.h"
#include "engine/prefs/SqlValue.h"
#include "game/core/EPrefsKey.h"

namespace game {

// A value as a typed write stored it, as onChangeValue reports it.
using PrefsValue = std::variant<bool, int, float, std::string, engine::DateTime>;

class PrefsManager {
public:
    using ChangeEvent = engine::Event<EPrefsKey, const PrefsValue&>;

    // Every typed operation has an overload with a postfix after the key. A text literal in the
    // postfix place must never turn into a bool, so the literal forms have overloads of their own.
    static bool GetBool(EPrefsKey key, bool defaultValue = false, bool withUserId = false);
    static bool GetBool(EPrefsKey key, const std::string& postfix, bool defaultValue, bool withUserId = false);
    static bool GetBool(EPrefsKey key, const char* postfix, bool defaultValue, bool withUserId = false);
    static bool GetBool(EPrefsKey key, const char* postfix) = delete;
    static void SetBool(EPrefsKey key, bool value, bool withUserId = false, bool autosave = false);
    static void SetBool(EPrefsKey key, const std::string& postfix, bool value, bool withUserId = false,
                        bool autosave = false);
    static void SetBool(EPrefsKey key, const char* postfix, bool value, bool withUserId = false, bool autosave = false);
    static void SetBool(EPrefsKey key, const char* postfix) = delete;

    static int GetInt(EPrefsKey key, int defaultValue = 0, bool withUserId = false);
    static int GetInt(EPrefsKey key, const std::string& postfix, int defaultValue, bool withUserId = false);
    static void SetInt(EPrefsKey key, int value, bool withUserId = false, bool autosave = false);
    static void SetInt(EPrefsKey key, const std::string& postfix, int value, bool withUserId = false,
                       bool autosave = false);
    // Adds `value` to the stored integer (0 when missing); a total past the 32-bit range is clamped.
    static void IncInt(EPrefsKey key, int value, bool withUserId = false, bool autosave = false);
    static void IncInt(EPrefsKey key, const std::string& postfix, int value, bool withUserId = false,
                       bool autosave = false);

    static float GetFloat(EPrefsKey key, float defaultValue = 0.f, bool withUserId = false);
    static float GetFloat(EPrefsKey key, const std::string& postfix, float defaultValue, bool withUserId = false);
    static void SetFloat(EPrefsKey key, float value, bool withUserId = false, bool autosave = false);
    static void SetFloat(EPrefsKey key, const std::string& postfix, float value, bool withUserId = false,
                         bool autosave = false);

    static std::string GetString(EPrefsKey key, const std::string& defaultValue = std::string(),
                                 bool withUserId = false);
    static std::string GetString(EPrefsKey key, const std::string& postfix, const std::string& defaultValue,
                                 bool withUserId = false);
    static std::string GetString(EPrefsKey key, const std::string& postfix, const char* defaultValue,
                                 bool withUserId = false);
    static void SetString(EPrefsKey key, const std::string& value, bool withUserId = false, bool autosave = false);
    static void SetString(EPrefsKey key, const std::string& postfix, const std::string& value, bool withUserId = false,
                          bool autosave = false);
    static void SetString(EPrefsKey key, const std::string& postfix, const char* value, bool withUserId = false,
                          bool autosave = false);

    static engine::DateTime GetDateTime(EPrefsKey key,
                                        const engine::DateTime& defaultValue = engine::DateTime::MinValue(),
                                        bool withUserId = false);
    static engine::DateTime GetDateTime(EPrefsKey key, const std::string& postfix,
                                        const engine::DateTime& defaultValue = engine::DateTime::MinValue(),
                                        bool withUserId = false);
    static void SetDateTime(EPrefsKey key, const engine::DateTime& value, bool withUserId = false,
                            bool autosave = false);
    static void SetDateTime(EPrefsKey key, const std::string& postfix, const engine::DateTime& value,
                            bool withUserId = false, bool autosave = false);

    // What the key holds whatever its kind (see engine::PrefsRawValue), nothing when absent; no
    // per-user move. For keeping aside a value that cannot be read.
    static std::optional<engine::PrefsRawValue> GetRaw(EPrefsKey key, const std::string& postfix = std::string(),
                                                       bool withUserId = false);
    static bool HasKey(EPrefsKey key, const std::string& postfix = std::string(), bool withUserId = false);
    static bool HasKey(const std::string& key);
    // Deleting raises no onChangeValue.
    static void DeleteKey(EPrefsKey key, const std::string& postfix = std::string(), bool withUserId = false,
                          bool autosave = false);
    static void DeleteKey(const std::string& key, bool autosave = false);
    static void DeleteAll(bool autosave = false);
    static void Save();

    static std::string GetKey(EPrefsKey key, bool withUserId = false, const std::string& postfix = std::string());

    // Raised after every typed write through a public setter, IncInt and the per-user move. Writes
    // inside a PrefsTransactionScope are raised once the outermost scope has committed, in the order
    // written, and never when it rolls back.
    static ChangeEvent& onChangeValue();
    // Raises onChangeValue for a typed write now, or once the open scope commits.
    static void ReportChange(EPrefsKey key, PrefsValue value);

    // Runs one statement on the game's own tables in prefs.db, inside the open PrefsTransactionScope
    // when there is one (so its rows commit with the keys). Values bind by position (?1, ?2 ...).
    // See engine::IPrefsStore::Execute.
    static bool Execute(std::string_view sql, std::initializer_list<engine::SqlValue> params = {},
                        const engine::SqlRowHandler& onRow = {});
    // Whether this thread is inside a PrefsTransactionScope.
    static bool InTransaction();

    // Where the user id comes from (the localisation's current language code). With none set, a
    // per-user key falls back to the global key, with one error line per run.
    static void SetUserIdProvider(std::function<std::string()> provider);

private:
    friend class PrefsTransactionScope;
    // A scope opened; a scope closed, with its writes kept or undone.
    static void ScopeOpened();
    static void ScopeClosed(bool kept);
};

}  // namespace game
