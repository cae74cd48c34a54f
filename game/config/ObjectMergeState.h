#pragma once
// What the merge rule needs to know of one object lying on (or dragged over) the field: its row and
// the few flags of its live state. The field store fills it from its objects.
#include "game/config/ObjectItemModel.h"

namespace game {

struct ObjectMergeState {
    const ObjectItemModel* Item = nullptr;
    bool IsBubble = false;
    bool Available = true;
    bool Active = true;
    float ReloadingLeftTime = 0;

    bool IsRunningBooster() const {
        return Item && Item->InventoryItem == EInventoryItem::BOOSTER_ACCEL && ReloadingLeftTime > 0;
    }
    // Available, active, not a bubble, not a running booster.
    bool CanMerge() const { return Item && Available && Active && !IsBubble && !IsRunningBooster(); }
};

}  // namespace game
