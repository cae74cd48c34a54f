#pragma once
// An achievement: keeps counting whether complete or claimed, so its next level starts from the
// running count.
#include "game/rewards/ITaskItem.h"

namespace game {

class AchievementTaskItem : public ITaskItem {
public:
    using ITaskItem::ITaskItem;
    bool CanIncrement(EAppEvent action, const std::any& data) const override { return ActionMatches(action, data); }
};

}  // namespace game
