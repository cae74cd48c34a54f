#pragma once
// Legacy cost table of one slot by slot state; nothing in the game fills it.
#include <optional>

#include "game/locations/EUpgradeState.h"
#include "game/locations/UpgradesStateCostDictionary.h"

namespace game {

class ItemUpgradesCost {
public:
    std::optional<UpgradesStateCostDictionary> _upgradesStateCostDictionary;

    // 0 when the map is absent or has no entry.
    int GetCost(EUpgradeState state) const;
};

}  // namespace game
