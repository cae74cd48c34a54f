/*
 * Picks the step from the event's payload; only an exact int matches, so a long adds 1.
 */
#include "game/rewards/AchievementCountTaskItem.h"

namespace game {

void AchievementCountTaskItem::IncCount(const std::any& data) {
    const int* amount = std::any_cast<int>(&data);
    IncCount(amount ? *amount : 1);
}

}  // namespace game
