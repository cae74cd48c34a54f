// The game configuration's import documents, each put in place of the shipped file: the index
// "Configs/GameConfig" (balances by name, backpack prices, the chain album, offers) and the default
// balance "Balances/default" (objects, quests, side quests, the initial field, levels). The
// configuration is loaded as a start loads it, folded into each mode's bundle, a first start of
// the default mode is built over it, and the validator checks the folder as the tool does.
#include <string>

#include "engine/core/EnumNames.h"
#include "fuzz/FieldChecks.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/config/ConfigAssetsValidator.h"
#include "game/config/GameConfig.h"
#include "game/config/ObjectsConfig.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"

namespace {

using game::EGameMode;

void LoadAndPlay(fuzz::FuzzWorld& world) {
    auto* config = game::GameConfig::Instance();
    if (!config) return;
    for (auto& e : engine::EnumEntries<EGameMode>()) {
        auto op = config->LoadConfig(e.value);
        for (int i = 0; i < 20 && !op->isDone(); ++i) world.Frames(1);
        auto bundle = config->MakeConfigForGameMode(e.value);
        const auto& objects = bundle->ObjectsConfig();
        for (const auto& row : objects.ObjectItems()) objects.GetObjectItemById(row.Id);
    }
    game::GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    const auto* store = game::GameDataController::GameFieldDataController();
    fuzz::Require(store != nullptr, "no field after a first start");
    fuzz::CheckFieldSlots(*store);
    game::GameDataController::GetCurrentStateSaveString(game::GameDataController::Instance());
    game::ConfigAssetsValidator::ValidateFolder(world.AssetsDir());
}

void Index(std::string_view bytes) {
    fuzz::FuzzWorld world({.ownAssets = true});
    world.SetAsset("Configs/GameConfig.json", bytes);
    LoadAndPlay(world);
}

void DefaultBalance(std::string_view bytes) {
    fuzz::FuzzWorld world({.ownAssets = true});
    world.SetAsset("Balances/default.json", bytes);
    LoadAndPlay(world);
}

const fuzz::FuzzTarget kIndex("asset_GameConfig", Index, {"assets/Configs/GameConfig.json", "tests/data/config/assets/Configs/GameConfig.json"});
const fuzz::FuzzTarget kBalance("asset_balance", DefaultBalance,
                                {"assets/Balances", "tests/data/config/assets/Balances", "tests/data/config/validator"});

}  // namespace
