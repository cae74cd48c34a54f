/*
 * Changes an inventory counter with arithmetic that stops at a limit.
 */
#include "game/rewards/InventoryItemModel.h"

#include <algorithm>

#include "game/rewards/RewardItem.h"

namespace game {

void InventoryItemModel::Increment(int32_t value) { _count = SaturatedAdd(_count, value); }

void InventoryItemModel::Decrement(int32_t value) {
    // Widened before subtracting, so 3 - 5 ends at 0 and a negative value cannot overflow.
    const int64_t left = static_cast<int64_t>(_count) - value;
    _count = static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace game
