#pragma once
// A row of the daily tasks.
#include "game/rewards/UIBaseTaskItem.h"

namespace game {

class UIDailyTaskItem : public engine::ClonableComponent<UIDailyTaskItem, UIBaseTaskItem> {};

}  // namespace game
