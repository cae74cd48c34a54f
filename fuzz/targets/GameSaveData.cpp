// The game-state document of each mode, as the prefs hold it under "_game_save_data<Mode>": the
// mode is built from it as a start does, then checked. Whatever the text, the field's slots agree
// with their objects, no object sits in two places, the backpack holds no more than it can, a text
// that gave no field is kept aside, and the document the game then writes reads back without
// repair into the same document.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "fuzz/FieldChecks.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "fuzz/ShippedConfig.h"
#include "game/core/PrefsManager.h"
#include "game/field/BackpackDataController.h"
#include "game/field/GameDataController.h"
#include "game/field/GameDataSaver.h"
#include "game/field/GameFieldDataController.h"

namespace {

using game::EGameMode;
using game::GameDataController;

void UseShippedConfig() {
    GameDataController::SetConfigProvider([](EGameMode m) { return fuzz::ShippedConfig::Bundle(m); });
}

bool AnyBackup(EGameMode mode) {
    return game::PrefsManager::HasKey(game::EPrefsKey::game_save_data, engine::EnumToString(mode) + "_backups");
}

void CheckConsistent(const GameDataController& root) {
    auto seen = fuzz::CheckFieldSlots(*root.InstanceGameFieldDataController());
    const auto& backpack = *root.InstanceBackpackDataController();
    for (const auto& o : backpack.Objects())
        fuzz::Require(o && seen.insert(o.get()).second, "a backpack object is empty or also elsewhere");
    fuzz::Require(static_cast<int>(backpack.Objects().size()) <= backpack.BackpackCapacity,
                  "the backpack holds more than its capacity");
}

// A text with a field and its object list; anything else that is not empty means no progress, and
// the player's text must then be kept aside before the next save writes over it.
bool HasFieldObjects(std::string_view text) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return false;
    const auto f = doc.find("f");
    if (f == doc.end() || !f->is_object()) return false;
    const auto cls = f->find("cls");
    return cls != f->end() && cls->is_array();
}

// The document the game writes for the current mode.
std::string Written() { return GameDataController::GetCurrentStateSaveString(GameDataController::Instance()); }

void Load(EGameMode mode, std::string_view bytes) {
    fuzz::ShippedConfig::Bundle(mode);
    std::string written;
    {
        fuzz::FuzzWorld world;
        UseShippedConfig();
        game::PrefsManager::SetString(game::EPrefsKey::game_save_data, engine::EnumToString(mode), std::string(bytes));
        GameDataController::InitGameDataWithGameMode(mode);
        fuzz::Require(GameDataController::HasInstance(), "no game state after loading");
        CheckConsistent(*GameDataController::Instance());
        if (!bytes.empty() && !HasFieldObjects(bytes))
            fuzz::Require(AnyBackup(mode), "a document without a field was dropped with no backup");
        written = Written();
        fuzz::Require(!written.empty(), "the loaded state writes no document");
    }
    fuzz::FuzzWorld world;
    UseShippedConfig();
    game::PrefsManager::SetString(game::EPrefsKey::game_save_data, engine::EnumToString(mode), written);
    GameDataController::InitGameDataWithGameMode(mode);
    CheckConsistent(*GameDataController::Instance());
    fuzz::Require(!AnyBackup(mode), "a document the game wrote needed repair when read back");
    fuzz::Require(Written() == written, "a document the game wrote reads back into another one");
}

// The older single-mode document ("_game_save_data", no mode), read for the default mode: it
// moves under the mode's key, or aside when unreadable, and the old key goes.
void Legacy(std::string_view bytes) {
    fuzz::FuzzWorld world;
    UseShippedConfig();
    game::PrefsManager::SetString(game::EPrefsKey::game_save_data, std::string(bytes));
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    CheckConsistent(*GameDataController::Instance());
    fuzz::Require(!game::PrefsManager::HasKey(game::EPrefsKey::game_save_data), "the older document's key stays");
    if (!bytes.empty() && !HasFieldObjects(bytes))
        fuzz::Require(AnyBackup(EGameMode::Default), "an older document without a field was dropped with no backup");
}

// The list of a mode's kept documents ("_game_save_data<Mode>_backups"), read when an unreadable
// document is put aside: afterwards it lists at most the newest few keys, the newest stored.
void Backups(std::string_view bytes) {
    fuzz::FuzzWorld world;
    UseShippedConfig();
    const std::string mode = engine::EnumToString(EGameMode::Default);
    game::PrefsManager::SetString(game::EPrefsKey::game_save_data, mode + "_backups", std::string(bytes));
    game::PrefsManager::SetString(game::EPrefsKey::game_save_data, mode, "{unreadable");
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    const auto list = nlohmann::json::parse(
        game::PrefsManager::GetString(game::EPrefsKey::game_save_data, mode + "_backups", std::string()), nullptr, false);
    fuzz::Require(list.is_array() && !list.empty() && list.size() <= game::GameDataSaver::MaxBackups,
                  "the backups list is no list of the newest few");
    for (const auto& key : list) fuzz::Require(key.is_string(), "the backups list holds something else than keys");
    fuzz::Require(game::PrefsManager::HasKey(list.back().get<std::string>()), "the newest backup is not stored");
}

// The golden documents of the tests (the other files there are parts of one).
const std::vector<std::string> kGoldenDocuments{"tests/data/field/gamedata_fresh_default.json",
                                                "tests/data/field/gamedata_in_play.json",
                                                "tests/data/field/gamedata_event.json"};

const fuzz::FuzzTarget kDefault("game_save_dataDefault", [](std::string_view b) { Load(EGameMode::Default, b); },
                                kGoldenDocuments);
const fuzz::FuzzTarget kEvent("game_save_dataVoraZadever", [](std::string_view b) { Load(EGameMode::VoraZadever, b); },
                              kGoldenDocuments);
const fuzz::FuzzTarget kLegacy("game_save_data", Legacy, kGoldenDocuments);
const fuzz::FuzzTarget kBackups("game_save_dataDefault_backups", Backups);

}  // namespace
