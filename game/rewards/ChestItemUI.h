#pragma once
// A chest look: scores a bundle by how far its chest style is from the look's own.
#include "game/rewards/EChestStyle.h"
#include "game/rewards/IChestStyleItem.h"

namespace game {

class ChestItemUI : public IChestStyleItem {
public:
    EChestStyle _style = EChestStyle::GOLD;

    int CheckState(const RewardModel& bundle) const override;
};

}  // namespace game
