#pragma once
// The list of daily task rows.
#include "game/rewards/UIBaseTasksPanel.h"

namespace game {

class UIDailyTasksPanel : public UIBaseTasksPanel {};

}  // namespace game
