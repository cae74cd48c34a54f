#pragma once
// A daily task that counts amounts: an event carrying an integer adds that integer, others add 1.
#include "game/rewards/DailyTaskItem.h"

namespace game {

class DailyCountTaskItem : public DailyTaskItem {
public:
    using DailyTaskItem::DailyTaskItem;
    using ITaskItem::IncCount;
    void IncCount(const std::any& data) override;
};

}  // namespace game
