/*
 * Loads each game mode's configuration in a temporary world and caches the results for the
 * process.
 */
#include "fuzz/ShippedConfig.h"

#include <map>
#include <stdexcept>

#include "engine/core/EnumNames.h"
#include "fuzz/FuzzWorld.h"
#include "game/config/GameConfig.h"

namespace fuzz {

std::shared_ptr<const game::GameConfigModel> ShippedConfig::Bundle(game::EGameMode mode) {
    // The static's initialiser runs once, at the first call; the world ends with it.
    static const auto bundles = [] {
        std::map<game::EGameMode, std::shared_ptr<const game::GameConfigModel>> out;
        FuzzWorld world;
        auto* config = game::GameConfig::Instance();
        if (!config) throw std::runtime_error("fuzz: the shipped game configuration does not load");
        for (auto& e : engine::EnumEntries<game::EGameMode>()) {
            auto op = config->LoadConfig(e.value);
            // Loading advances with frames, at most 100 of one second per mode.
            for (int i = 0; i < 100 && !op->isDone(); ++i) world.Frames(1);
            out[e.value] = config->MakeConfigForGameMode(e.value);
        }
        return out;
    }();
    // Throws for a mode outside the enum's entries.
    return bundles.at(mode);
}

}  // namespace fuzz
