// The settings files a player may put in the data folder: "network.json" (the ping host) and
// "settings.json" (the attribution key, the advertising unit ids and key), read as the start reads them.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/core/InternetConectionController.h"
#include "game/online/AnalyticsConfigs.h"
#include "game/shop/AdsConfigs.h"

namespace {

void Network(std::string_view bytes) {
    fuzz::FuzzWorld world;
    world.WriteDataFile(game::InternetConectionController::SettingsFileName, bytes);
    game::InternetConectionController::LoadSettings(world.DataDir());
    game::InternetConectionController::pingAddress();
    game::InternetConectionController::pingPort();
}

void Settings(std::string_view bytes) {
    fuzz::FuzzWorld world;
    world.WriteDataFile(game::AnalyticsConfigs::SettingsFileName, bytes);
    game::AnalyticsConfigs::ReadDevKey(world.DataDir());
    game::AnalyticsConfigs::Load();
    game::AdsConfigs ads;
    ads.Load();
}

const fuzz::FuzzTarget kNetwork("network_json", Network);
const fuzz::FuzzTarget kSettings("settings_json", Settings);

}  // namespace
