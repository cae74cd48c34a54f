#pragma once
// One dependency of an upgrade object: a slot and the exact state it must be in.
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"

namespace game {

struct UpgradeItemValue {
    EUpgradeItem Id = EUpgradeItem::None;
    EUpgradeState UpgradeState = EUpgradeState::None;
};

}  // namespace game
