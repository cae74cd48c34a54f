/*
 * Reads an upgrade cost by state from an optional table, so a state without a price costs nothing.
 */
#include "game/locations/ItemUpgradesCost.h"

namespace game {

int ItemUpgradesCost::GetCost(EUpgradeState state) const {
    if (!_upgradesStateCostDictionary) return 0;
    auto it = _upgradesStateCostDictionary->find(state);
    return it == _upgradesStateCostDictionary->end() ? 0 : it->second;
}

}  // namespace game
