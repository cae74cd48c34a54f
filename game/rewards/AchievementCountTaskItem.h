#pragma once
// An achievement that counts amounts: an event carrying an integer adds that integer, others add 1.
#include "game/rewards/AchievementTaskItem.h"

namespace game {

class AchievementCountTaskItem : public AchievementTaskItem {
public:
    using AchievementTaskItem::AchievementTaskItem;
    using ITaskItem::IncCount;
    void IncCount(const std::any& data) override;
};

}  // namespace game
