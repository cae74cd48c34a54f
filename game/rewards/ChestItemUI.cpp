#include "game/rewards/ChestItemUI.h"

#include <cstdlib>

#include "game/rewards/RewardModel.h"

namespace game {

int ChestItemUI::CheckState(const RewardModel& bundle) const {
    return std::abs(static_cast<int>(bundle.Style()) - static_cast<int>(_style));
}

}  // namespace game
