#pragma once
// A location's five upgrade slots mapped to their rows in the quests popups, filled by the builder.
#include <map>

#include "engine/core/Object.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/LocationUpgradeCell.h"

namespace game {

using UpgradesDictionary = std::map<EUpgradeItem, engine::Ref<LocationUpgradeCell>>;

}  // namespace game
