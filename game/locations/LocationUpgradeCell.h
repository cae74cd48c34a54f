#pragma once
// One upgrade row of the location quests popups. Its content comes with those popups.
#include "engine/core/Component.h"
#include "game/locations/EUpgradeItem.h"

namespace game {

class LocationUpgradeCell : public engine::Component {
public:
    EUpgradeItem _upgradeItem{};
};

}  // namespace game
