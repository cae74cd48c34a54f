#pragma once
// Legacy cost of each slot state.
#include <map>

#include "game/locations/EUpgradeState.h"

namespace game {

using UpgradesStateCostDictionary = std::map<EUpgradeState, int>;

}  // namespace game
