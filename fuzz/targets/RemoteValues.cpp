// The remote values: the cache the prefs hold ("remote_configs"), the server file and the fetch
// state in the data folder ("remote_config.json", "remote_config_state.json") and the shipped
// defaults asset ("Configs/RemoteConfig"). Each is read on the start's road (cache, defaults,
// fetch, activate), then every value is read as every type the game reads values as; a
// whole-number value whose text is no whole number reads as the shipped value.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "BuildPaths.h"

#include "engine/core/EnumNames.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/config/RemoteConfigController.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"

namespace {

using game::ERemoteConfigKey;
using game::RemoteConfigController;

// Whole numbers as the int converter reads them: blanks around, a sign, digits within 32 bits.
std::optional<int> IntLiteral(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > int64_t{1} << 32) return std::nullopt;
    }
    v = negative ? -v : v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

// The texts the shipped asset gives, read once.
const nlohmann::json& ShippedItems() {
    static const nlohmann::json items = [] {
        auto doc = nlohmann::json::parse(fuzz::ReadFileBytes(BRINDLEMOOR_SOURCE_ASSETS "/Configs/RemoteConfig.json"));
        return doc.at("_items");
    }();
    return items;
}

// A whole-number value whose text is no whole number reads as the shipped one.
void NumbersFallBackOnTheShippedValue() {
    for (auto key : {ERemoteConfigKey::start_coins_count, ERemoteConfigKey::start_gems_count,
                     ERemoteConfigKey::shop_sale_update_price, ERemoteConfigKey::exp_after_merge_level,
                     ERemoteConfigKey::bubble_condition_time, ERemoteConfigKey::bubble_condition_merge_count,
                     ERemoteConfigKey::bubble_object_condition_time, ERemoteConfigKey::bubble_level,
                     ERemoteConfigKey::max_gems_canbe_replaced_by_ads, ERemoteConfigKey::energy_rw_count}) {
        const std::string name = engine::EnumToString(key);
        const auto shipped = IntLiteral(ShippedItems().at(name).at("_value").get<std::string>());
        const auto text = IntLiteral(RemoteConfigController::GetValue<std::string>(key, std::string()));
        const int value = RemoteConfigController::GetValue<int>(key, 0);
        if (text) fuzz::Require(value == *text, "a whole-number remote value reads as another number");
        else if (shipped) fuzz::Require(value == *shipped, "a remote value that is no whole number does not read as the shipped one");
    }
}

void ReadEveryValue() {
    for (auto& e : engine::EnumEntries<ERemoteConfigKey>()) {
        RemoteConfigController::GetValue<int>(e.value, 0);
        RemoteConfigController::GetValue<float>(e.value, 0.f);
        RemoteConfigController::GetValue<bool>(e.value, false);
        RemoteConfigController::GetValue<std::string>(e.value, std::string());
    }
    using V = game::RemoteConfigValues;
    V::start_coins_count();
    V::start_gems_count();
    V::shop_sale_update_intervalH();
    V::shop_boxes_upd_intervalH();
    V::shop_prom_upd_intervalH();
    V::enable_sidequests();
}

// The start's road: the cache first, then the platform's defaults, fetch and activation.
void Start(fuzz::FuzzWorld& world, bool shippedAsset = true) {
    RemoteConfigController::Initialize();
    ReadEveryValue();
    if (shippedAsset) NumbersFallBackOnTheShippedValue();
    game::ApplicationController::InitializeFirebase();
    world.Frames(5);
    ReadEveryValue();
    if (shippedAsset) NumbersFallBackOnTheShippedValue();
}

void Cache(std::string_view bytes) {
    fuzz::FuzzWorld world;
    game::PrefsManager::SetString(game::EPrefsKey::remote_configs, std::string(bytes));
    Start(world);
}

void Server(std::string_view bytes) {
    fuzz::FuzzWorld world;
    world.WriteDataFile("remote_config.json", bytes);
    Start(world);
}

void State(std::string_view bytes) {
    fuzz::FuzzWorld world;
    world.WriteDataFile("remote_config_state.json", bytes);
    Start(world);
}

void Asset(std::string_view bytes) {
    fuzz::FuzzWorld world({.ownAssets = true});
    world.SetAsset("Configs/RemoteConfig.json", bytes);
    Start(world, false);
}

const fuzz::FuzzTarget kCache("remote_configs", Cache);
const fuzz::FuzzTarget kServer("remote_config_json", Server);
const fuzz::FuzzTarget kState("remote_config_state_json", State);
const fuzz::FuzzTarget kAsset("asset_RemoteConfig", Asset, {"assets/Configs/RemoteConfig.json"});

}  // namespace
