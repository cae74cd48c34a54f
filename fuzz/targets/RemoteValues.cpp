// The remote values: the cache the prefs hold ("remote_configs"), the server file and the fetch
// state in the data folder ("remote_config.json", "remote_config_state.json") and the shipped
// defaults asset ("Configs/RemoteConfig"). Each is read on the start's road (cache, defaults,
// fetch, activate), then every value is read as every type the game reads values as.
#include <string>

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
void Start(fuzz::FuzzWorld& world) {
    RemoteConfigController::Initialize();
    ReadEveryValue();
    game::ApplicationController::InitializeFirebase();
    world.Frames(5);
    ReadEveryValue();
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
    Start(world);
}

const fuzz::FuzzTarget kCache("remote_configs", Cache);
const fuzz::FuzzTarget kServer("remote_config_json", Server);
const fuzz::FuzzTarget kState("remote_config_state_json", State);
const fuzz::FuzzTarget kAsset("asset_RemoteConfig", Asset, {"assets/Configs/RemoteConfig.json"});

}  // namespace
