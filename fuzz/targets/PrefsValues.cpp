// The preferences as prefs.db holds them, rows of any kind and value (a player, a tool or an older
// build may have written them), read as the game reads them: every key through every saver, then
// the wallet and the minute clock over what was read. The wallet never shows a balance below zero.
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
#include "game/config/GameConfig.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimeController.h"

namespace {

using game::EPrefsKey;
using game::PrefsManager;

void WriteRows(const std::string& path, std::string_view bytes) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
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
        sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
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
    fuzz::FuzzWorld world;
    const std::string path = (std::filesystem::path(world.DataDir()) / engine::SqlitePrefsStore::FileName).string();
    WriteRows(path, bytes);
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
}

const fuzz::FuzzTarget kTarget("prefs_values", Run);

}  // namespace
