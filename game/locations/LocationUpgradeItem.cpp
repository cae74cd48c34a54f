/*
 * A record built from a slot starts at the Empty upgrade state.
 */
#include "game/locations/LocationUpgradeItem.h"

namespace game {

LocationUpgradeItem::LocationUpgradeItem(EUpgradeItem upgradeItem, const std::vector<LocationUpgradeItemModel>&)
    : _upgradeItem(upgradeItem) {}

}  // namespace game
