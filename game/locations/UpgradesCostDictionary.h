#pragma once
// Legacy cost tables by slot.
#include <map>

#include "game/locations/EUpgradeItem.h"
#include "game/locations/ItemUpgradesCost.h"

namespace game {

using UpgradesCostDictionary = std::map<EUpgradeItem, ItemUpgradesCost>;

}  // namespace game
