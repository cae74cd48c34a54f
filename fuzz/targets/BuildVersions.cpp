// The list of builds that ran on this device, as the prefs hold it ("build_versions"): read at the
// start's build check, which adds the running build once.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/core/AppDataManager.h"
#include "game/core/PrefsManager.h"

namespace {

void Run(std::string_view bytes) {
    fuzz::FuzzWorld world;
    game::PrefsManager::SetString(game::EPrefsKey::build_versions, std::string(bytes));
    game::AppDataManager::BuildVersions();
    game::AppDataManager::UpdateBuildVersion();
    const auto [first, fresh] = game::AppDataManager::UpdateBuildVersion();
    fuzz::Require(!fresh, "the running build counts as new twice");
}

const fuzz::FuzzTarget kTarget("build_versions", Run);

}  // namespace
