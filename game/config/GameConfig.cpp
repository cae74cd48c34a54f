/*
 * Turns the configuration asset into tables and picks, table by table, what a game mode plays
 * with. FromJson has to run first: it builds the default balance at once, wraps the named balances
 * in containers and reads the tables they have in common. LoadConfig then starts the load of a
 * named balance, and MakeConfigForGameMode folds what is loaded at that moment into one model. A
 * lookup whose balance is unlisted, not loaded or lacks the table ends at the default balance. The
 * chosen names live in the preferences, with lower-case copies cached in static values.
 */
#include "game/config/GameConfig.h"

#include <algorithm>
#include <unordered_set>

#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticValue.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/config/ConfigServices.h"
#include "game/config/GameConfigRawModel.h"
#include "game/core/PrefsManager.h"
#include "game/rewards/GameEventsConfig.h"

namespace game {

namespace {

// Cached copies of the two stored names. Empty means not read yet or nothing chosen, so an empty
// copy is looked up again on the next call.
engine::StaticValue<std::string> s_balanceName;
engine::StaticValue<std::string> s_devBalanceName;

std::string Lower(std::string s) {
    for (auto& c : s) c = engine::AsciiLower(c);
    return s;
}

// Complete before it is returned, so a caller waiting for a balance that has no container goes on
// at once.
engine::AsyncOperationPtr Finished() {
    auto op = std::make_shared<engine::AsyncOperation>();
    op->Complete();
    return op;
}

// A missing member, or one that is not a list, gives an empty result. Entries that are not strings
// are left out and the rest close up: ["a", 5, "b"] gives a and b.
std::vector<std::string> ReadStrings(const nlohmann::json& doc, const char* name) {
    std::vector<std::string> out;
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_array()) return out;
    for (auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

}  // namespace

std::string GameConfig::BalanceName() {
    // The dev name needs both a developer user and the switch; it bypasses the cache below and
    // leaves it as it was.
    if (ConfigServices::IsDevUser() && UseDevBalance()) return DevBalanceName();
    auto& cache = s_balanceName.Get();
    // The remote text serves as the default for the stored preference. An empty result is not
    // remembered, so a name that turns up later can still be taken; a name once found stays until
    // SetBalanceName replaces it. Callers must be ready for an empty name.
    if (cache.empty()) {
        std::string remote = ConfigServices::RemoteAssetText("config").value_or(std::string());
        cache = Lower(PrefsManager::GetString(EPrefsKey::config, remote, true));
    }
    return cache;
}

// Sets the cache and the preference from the same lower-case value, so the next BalanceName call
// sees the change without reading the preference again. An empty value empties the cache and makes
// that call look the name up anew.
void GameConfig::SetBalanceName(const std::string& value) {
    s_balanceName = Lower(value);
    PrefsManager::SetString(EPrefsKey::config, s_balanceName.Get(), true, true);
}

bool GameConfig::UseDevBalance() { return PrefsManager::GetBool(EPrefsKey::useDevConfig, false); }

void GameConfig::SetUseDevBalance(bool value) { PrefsManager::SetBool(EPrefsKey::useDevConfig, value, false, true); }

// Here an unset preference gives "default", where BalanceName may give an empty name.
std::string GameConfig::DevBalanceName() {
    auto& cache = s_devBalanceName.Get();
    if (cache.empty()) cache = Lower(PrefsManager::GetString(EPrefsKey::devConfig, DefaultBalanceName, true));
    return cache;
}

void GameConfig::SetDevBalanceName(const std::string& value) {
    s_devBalanceName = Lower(value);
    PrefsManager::SetString(EPrefsKey::devConfig, s_devBalanceName.Get(), true, true);
}

std::shared_ptr<GameConfigAsset> GameConfig::ImportBalance(const GameConfigRawModel& raw, const std::string& balanceName) {
    // GetConfigNames covers objects, quests and side quests. The names found only in the initial
    // field and the levels are added behind them, so a document holding nothing but levels can
    // still be imported.
    auto names = raw.GetConfigNames();
    for (auto& k : raw.InitialFieldState.Keys())
        if (std::find(names.begin(), names.end(), k) == names.end()) names.push_back(k);
    for (auto& k : raw.LevelData.Keys())
        if (std::find(names.begin(), names.end(), k) == names.end()) names.push_back(k);
    // Even without a single name the result is an asset, with empty tables and no ConfigName.
    // FromJson relies on this overload not returning null.
    if (names.empty()) return std::make_shared<GameConfigAsset>();
    // Starts with the first name and moves to one that matches apart from case. With the names
    // DEFAULT and easy, a balanceName of "Easy" picks easy, and "hard" stays with DEFAULT, though
    // the asset is then still called hard.
    std::string key = names.front();
    for (auto& n : names)
        if (engine::AsciiEqualsIgnoreCase(n, balanceName)) key = n;
    return GameConfigAsset::FromRaw(raw, key, balanceName.empty() ? Lower(key) : balanceName);
}

std::shared_ptr<GameConfigAsset> GameConfig::ImportBalance(const nlohmann::json& doc, const std::string& source,
                                                           const std::string& balanceName) {
    GameConfigRawModel raw;
    std::vector<std::string> problems;
    // Read gives false only for a document that is not an object. Problems in single rows are
    // logged, and the remaining rows are imported all the same.
    bool ok = raw.Read(doc, source, problems);
    for (auto& p : problems) engine::Log::Error("GameConfig -> ImportBalance -> {0}", p);
    if (!ok) return nullptr;
    return ImportBalance(raw, balanceName);
}

// Gives false only when the document is not an object. Most other problems are gathered and logged
// together at the end, with an empty or shortened table in place of the bad one.
bool GameConfig::FromJson(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object";
        return false;
    }
    auto& assets = engine::Runtime::Current().Assets();
    const std::string source = TemplatePath();
    std::vector<std::string> problems;

    // The default balance is part of the asset, so it is always there (empty when its file is bad).
    const std::string defaultPath = doc.value("DefaultConfigAsset", std::string("Balances/default"));
    GameConfigRawModel defaultRaw;
    if (auto text = assets.LoadText(defaultPath)) {
        // An exception from Parse comes before Read has run, so defaultRaw is still empty and the
        // import below yields an asset with empty tables.
        try {
            defaultRaw.Read(engine::JsonReader::Parse<nlohmann::ordered_json>(*text), defaultPath, problems);
        } catch (const std::exception& e) {
            problems.push_back("'" + defaultPath + "' -> " + e.what());
        }
    } else {
        problems.push_back("'" + defaultPath + "' -> missing default balance");
    }
    // Has to come before the check on the next line and before the shop offers, as both use the
    // default objects table.
    _defaultConfigAsset = ImportBalance(defaultRaw, DefaultBalanceName);
    LogUnknownObjects(*_defaultConfigAsset, defaultPath);

    _configKeys.clear();
    _configValue.clear();
    auto keys = ReadStrings(doc, "ConfigKeys");
    auto values = ReadStrings(doc, "ConfigValues");
    if (keys.size() != values.size())
        problems.push_back("'" + source + "' -> '" + std::to_string(keys.size()) + "' ConfigKeys but '" +
                           std::to_string(values.size()) + "' ConfigValues");
    // Names and paths pair up by index, as far as the shorter list goes: with 3 keys and 2 values
    // the third key is dropped. Of two equal names the first keeps its path.
    for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) {
        if (std::find(_configKeys.begin(), _configKeys.end(), keys[i]) != _configKeys.end()) {
            problems.push_back("'" + source + "' ConfigKeys row '" + std::to_string(i) + "' -> duplicate name '" + keys[i] + "'");
            continue;
        }
        // Only the container is made here; the balance behind the path is loaded when LoadConfig
        // asks for it.
        auto container = std::make_shared<ConfigAssetRefContainer>(values[i]);
        container->BalanceName = keys[i];
        _configKeys.push_back(keys[i]);
        _configValue.push_back(std::move(container));
    }

    // The balance-independent tables are read in their import form.
    GameConfigRawModel tables;
    // Just the three shared tables are copied over, so balance sections in this document are not
    // read. Going through dump and Parse gives the ordered type that Read works on.
    nlohmann::ordered_json tableDoc = nlohmann::ordered_json::object();
    for (const char* name : {"BackpackCellPrice", "Library", "ShopOffers"})
        if (doc.contains(name)) tableDoc[name] = engine::JsonReader::Parse<nlohmann::ordered_json>(doc[name].dump());
    tables.Read(tableDoc, source, problems);
    // When BackpackConfig refuses the prices, an empty one takes its place, because
    // GameConfigModel hands the config out by reference and needs a non-null pointer.
    try {
        _backpackConfig = std::make_shared<game::BackpackConfig>(tables.BackpackCellPriceList);
    } catch (const std::invalid_argument& e) {
        problems.push_back("'" + source + "' BackpackCellPrice -> " + e.what());
        _backpackConfig = std::make_shared<game::BackpackConfig>();
    }
    _chainAlbumConfig = std::make_shared<game::ChainAlbumConfig>(tables.ChainCollectionList);
    // The offers are built against the default balance's objects, whichever balance is played
    // later.
    _shopSpecialOfferConfig = std::make_shared<game::ShopSpecialOfferConfig>(
        tables.ShopSpecialOfferItemList, _defaultConfigAsset->ObjectsConfig().get());
    for (auto& p : problems) engine::Log::Error("GameConfig -> FromJson -> {0}", p);
    return true;
}

void GameConfig::LogUnknownObjects(const GameConfigAsset& asset, const std::string& source) const {
    // An asset without a built objects table is checked against the default table alone. For the
    // default balance both pointers can be the same table, and the set absorbs the repeated ids.
    const game::ObjectsConfig* own = asset.ObjectsConfig()->Inited() ? asset.ObjectsConfig().get() : nullptr;
    const game::ObjectsConfig* fallback = _defaultConfigAsset ? _defaultConfigAsset->ObjectsConfig().get() : nullptr;
    std::unordered_set<std::string> ids;
    for (auto* t : {own, fallback})
        if (t)
            for (auto& o : t->ObjectItems()) ids.insert(o.Id);
    auto known = [&](const std::string& id) { return ids.count(id) != 0; };
    auto check = [&](const char* table, size_t row, const std::string& rowId, const std::vector<std::string>& ids) {
        for (auto& id : ids)
            if (!known(id))
                engine::Log::Error("GameConfig -> LoadConfig -> '{0}' {1} row '{2}' ({3}) -> unknown object '{4}'",
                                   source,
                                   table, row, rowId, id);
    };
    auto& quests = asset.QuestsConfig()->QuestItemModels();
    for (size_t i = 0; i < quests.size(); ++i) {
        check("Quests", i, quests[i].Id, quests[i].Objects);
        check("Quests", i, quests[i].Id, quests[i].Rewards);
    }
    auto& sides = asset.SideQuestsConfig()->Quests();
    for (size_t i = 0; i < sides.size(); ++i) {
        check("SideQuests", i, sides[i].Id, sides[i].Objects);
        check("SideQuests", i, sides[i].Id, sides[i].Rewards);
    }
    auto& field = *asset.InitialFieldObjects();
    // A field row holds a single object, so it is wrapped in a list of one to fit the common
    // check.
    for (size_t i = 0; i < field.size(); ++i) check("InitFieldObjects", i, field[i].Id, {field[i].Object});
    auto& levels = asset.LevelsConfig()->LevelItems();
    for (size_t i = 0; i < levels.size(); ++i) check("Levels", i, std::to_string(levels[i].Level), levels[i].Rewards);
}

// A listed balance that has not been loaded gives false as well, which sends the lookups below to
// the default tables. Names compare exactly, case included, and BalanceName returns lower case.
bool GameConfig::HaveBalanceCheck(const std::string& balance) const {
    for (size_t i = 0; i < _configKeys.size(); ++i)
        if (_configKeys[i] == balance) return _configValue[i]->Loaded();
    return false;
}

// Gives the container whether or not it is loaded. Null means the name is not in ConfigKeys, which
// also goes for "default" unless it is listed there.
std::shared_ptr<ConfigAssetRefContainer> GameConfig::GetConfig(const std::string& balance) const {
    for (size_t i = 0; i < _configKeys.size(); ++i)
        if (_configKeys[i] == balance) return _configValue[i];
    return nullptr;
}

// The check comes first because it proves that GetConfig is not null and that the balance is
// loaded. The second test, Inited, lets a balance leave out a table and take the default one; the
// quest and side-quest lookups work the same way.
std::shared_ptr<game::ObjectsConfig> GameConfig::ObjectConfigByBalanceName(const std::string& name) const {
    if (HaveBalanceCheck(name)) {
        auto& table = GetConfig(name)->Config()->ObjectsConfig();
        if (table && table->Inited()) return table;
    }
    return _defaultConfigAsset->ObjectsConfig();
}

std::shared_ptr<game::QuestsConfig> GameConfig::QuestsConfigByBalanceName(const std::string& name) const {
    if (HaveBalanceCheck(name)) {
        auto& table = GetConfig(name)->Config()->QuestsConfig();
        if (table && table->Inited()) return table;
    }
    return _defaultConfigAsset->QuestsConfig();
}

std::shared_ptr<game::SideQuestConfig> GameConfig::SideQuestsConfigByBalanceName(const std::string& name) const {
    if (HaveBalanceCheck(name)) {
        auto& table = GetConfig(name)->Config()->SideQuestsConfig();
        if (table && table->Inited()) return table;
    }
    return _defaultConfigAsset->SideQuestsConfig();
}

// A plain list has no Inited flag, so empty stands for left out. A balance therefore cannot ask
// for an empty starting field: it gets the default one.
std::shared_ptr<std::vector<InitialFieldStateObjectModel>> GameConfig::InitFieldObjectsByBalanceName(
    const std::string& name) const {
    if (HaveBalanceCheck(name)) {
        auto& list = GetConfig(name)->Config()->InitialFieldObjects();
        if (list && !list->empty()) return list;
    }
    return _defaultConfigAsset->InitialFieldObjects();
}

std::shared_ptr<game::LevelsConfig> GameConfig::LevelsByBalanceName(const std::string& name, EGameMode gameMode,
                                                                    const std::string& defaultGameBalanceName) const {
    auto levelsOf = [&](const std::string& balance) -> std::shared_ptr<game::LevelsConfig> {
        if (!HaveBalanceCheck(balance)) return nullptr;
        auto& table = GetConfig(balance)->Config()->LevelsConfig();
        return table && table->Inited() ? table : nullptr;
    };
    // Levels have one step more than the other tables: an event balance without levels takes those
    // of the main balance, if that is loaded, before the default ones. In the Default mode this
    // step is skipped.
    if (auto table = levelsOf(name)) return table;
    if (gameMode != EGameMode::Default)
        if (auto table = levelsOf(defaultGameBalanceName)) return table;
    return _defaultConfigAsset->LevelsConfig();
}

engine::AsyncOperationPtr GameConfig::LoadConfig(EGameMode gameMode) {
    std::string balance;
    if (auto* events = GameEventsConfig::Instance()) balance = events->GetBalanceNameByMode(gameMode);
    // No events config, or an empty name from it, means the mode has no balance of its own.
    if (balance.empty()) balance = BalanceName();
    return LoadConfig(balance);
}

engine::AsyncOperationPtr GameConfig::LoadConfig(const std::string& balance) {
    // A name without a container has nothing to load and counts as done, as with the default
    // balance, which is in memory already.
    if (auto container = GetConfig(balance)) return container->LoadConfig();
    return Finished();
}

// Loads nothing itself. Call it once the operation from LoadConfig is complete, otherwise the
// lookups find the balance not loaded and the model is made of default tables.
std::shared_ptr<GameConfigModel> GameConfig::MakeConfigForGameMode(EGameMode gameMode) {
    std::string balance;
    if (gameMode != EGameMode::Default)
        if (auto* events = GameEventsConfig::Instance()) balance = events->GetBalanceNameByMode(gameMode);
    const std::string mainBalance = BalanceName();
    if (balance.empty()) balance = mainBalance;

    auto objects = ObjectConfigByBalanceName(balance);
    auto defaultObjects = _defaultConfigAsset->ObjectsConfig();
    // This changes the shared table, not a copy, and passes a raw pointer. That is why the model
    // also receives the owning pointer below.
    objects->SetupFallbackConfig(defaultObjects.get());
    auto model = std::make_shared<GameConfigModel>(
        objects, QuestsConfigByBalanceName(balance), SideQuestsConfigByBalanceName(balance),
        InitFieldObjectsByBalanceName(balance), LevelsByBalanceName(balance, gameMode, mainBalance), _backpackConfig,
        _chainAlbumConfig, _shopSpecialOfferConfig);
    model->_fallbackHolder = defaultObjects;
    return model;
}

void GameConfig::RegisterStateDump(engine::Runtime& runtime) {
    // BalanceName is asked on each dump, so the entry follows a later change of the name.
    engine::StateDump::Of(runtime).Register("balance", [](engine::Runtime&, nlohmann::json& dump) {
        // No name chosen means the default balance plays.
        std::string name = GameConfig::BalanceName();
        dump["balance"] = name.empty() ? std::string(DefaultBalanceName) : name;
    });
}

}  // namespace game
