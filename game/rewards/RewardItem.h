#pragma once
// One entry of a reward bundle: a kind and a count. Entries never change; a new count is a new entry.
#include <cstdint>
#include <limits>

#include "game/rewards/BaseRewardItem.h"
#include "game/rewards/EInventoryItem.h"

namespace game {

// Reward counts stop at the 32-bit range instead of wrapping round.
inline int32_t SaturatedAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

class RewardItem : public BaseRewardItem<EInventoryItem> {
public:
    RewardItem() = default;
    RewardItem(EInventoryItem kind, int32_t count) : BaseRewardItem(kind, count) {}
};

}  // namespace game
