// The preferences as prefs.db holds them, rows of any kind and value (a player, a tool or an older
// build may have written them), read as the game reads them: every key through every saver, then
// the wallet, the minute clock and the default mode over what was read. The wallet never shows a
// balance below zero, and a save that is no text is kept aside.
//
// Input: one row a line, "<kind><type><key>=<value>". kind: i, f, s (the store's 'int', 'float',
// 'string') or any other letter (written as is); type: i (integer), f (real), t (text), b (bytes),
// n (SQL null) for how SQLite holds the value.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "fuzz/ShippedConfig.h"
#include "game/config/GameConfig.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimeController.h"
#include "game/field/GameDataController.h"

namespace {

using game::EPrefsKey;
using game::PrefsManager;

constexpr const char* kSaveKey = "_game_save_dataDefault";

// Writes the rows; answers the SQLite type written under the default mode's save key (none: empty).
std::string WriteRows(const std::string& path, std::string_view bytes) {
    std::string saveType;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return saveType;
    }
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        const size_t eq = line.find('=');
        if (line.size() < 2 || eq == std::string_view::npos || eq < 2) continue;
        const std::string key(line.substr(2, eq - 2));
        const std::string value(line.substr(eq + 1));
        const char kindLetter = line[0];
        const std::string kind = kindLetter == 'i' ? "int" : kindLetter == 'f' ? "float" : kindLetter == 's' ? "string"
                                                                                                   : std::string(1, kindLetter);
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
        switch (line[1]) {
            case 'i': sqlite3_bind_int64(insert, 3, std::strtoll(value.c_str(), nullptr, 10)); break;
            case 'f': sqlite3_bind_double(insert, 3, std::strtod(value.c_str(), nullptr)); break;
            case 'b': sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
            case 'n': sqlite3_bind_null(insert, 3); break;
            default: sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
        }
        if (sqlite3_step(insert) == SQLITE_DONE && key == kSaveKey)
            saveType = value.empty() && line[1] != 'i' && line[1] != 'f' ? std::string() : std::string(1, line[1]);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return saveType;
}

void ReadEveryKey() {
    for (auto& e : engine::EnumEntries<EPrefsKey>()) {
        for (bool user : {false, true}) {
            PrefsManager::GetBool(e.value, false, user);
            PrefsManager::GetInt(e.value, 0, user);
            PrefsManager::GetFloat(e.value, 0.f, user);
            PrefsManager::GetString(e.value, std::string(), user);
            const auto date = PrefsManager::GetDateTime(e.value, engine::DateTime::MinValue(), user);
            // A date read back is one the game can write again.
            const auto again = engine::DateTime::ParseTimestamp(date.ToTimestamp());
            fuzz::Require(again && again->ms == date.ms, "a stored date does not survive being written again");
        }
    }
    auto& store = engine::Runtime::Current().Prefs();
    for (auto& key : store.Keys()) {
        store.KindOf(key);
        store.GetInt(key, 0);
        store.GetFloat(key, 0.f);
        store.GetString(key, "");
    }
}

void Run(std::string_view bytes) {
    fuzz::ShippedConfig::Bundle(game::EGameMode::Default);
    fuzz::FuzzWorld world;
    game::GameDataController::SetConfigProvider([](game::EGameMode m) { return fuzz::ShippedConfig::Bundle(m); });
    const std::string path = (std::filesystem::path(world.DataDir()) / engine::SqlitePrefsStore::FileName).string();
    const std::string saveType = WriteRows(path, bytes);
    world.Runtime().SetPrefs(engine::SqlitePrefsStore::OpenOrFallback(world.DataDir()));

    ReadEveryKey();
    game::GameConfig::BalanceName();

    game::PlayerDataController wallet;
    const int balances[] = {wallet.CoinsCount(), wallet.GemsCount(), wallet.EnergyCount(), wallet.ExpCount()};
    for (int b : balances) fuzz::Require(b >= 0, "the wallet holds a balance below zero");
    // The time away is caught up in one tick, as at a start.
    game::TimeController::CallOnNewLaunch(
        PrefsManager::GetDateTime(EPrefsKey::last_minimize_time, engine::DateTime::MaxValue(), false));
    wallet.ChangeCoinsCount(5, true, false, game::ERewardsReason::DEFAULT);
    wallet.ChangeEnergyCount(-1, true, false, game::ERewardsReason::DEFAULT);
    wallet.TimeTillFullRecovery();
    world.Frames(2);

    // The default mode over what its save key holds: bytes, a number or a null that are no text
    // are kept aside before the next save can write over them.
    game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
    if (saveType == "b" || saveType == "i" || saveType == "f")
        fuzz::Require(PrefsManager::HasKey(EPrefsKey::game_save_data, "Default_backups"),
                      "a save that is no text was dropped with no backup");
}

const fuzz::FuzzTarget kTarget("prefs_values", Run);

}  // namespace
