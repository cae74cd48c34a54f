#pragma once
// A task of the daily set: stops counting once complete or claimed.
#include "game/rewards/ITaskItem.h"

namespace game {

class DailyTaskItem : public ITaskItem {
public:
    using ITaskItem::ITaskItem;
};

}  // namespace game
