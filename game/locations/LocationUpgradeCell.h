#pragma once
// One upgrade's cell on the location view, keyed in the location's upgrades dictionary. So far the
// item it shows; its look and animations come with the location view.
#include <string>

#include "engine/core/Component.h"
#include "game/locations/EUpgradeItem.h"

namespace game {

class LocationUpgradeCell : public engine::Component {
public:
    EUpgradeItem UpgradeItem{};
    std::string Id;
};

}  // namespace game
