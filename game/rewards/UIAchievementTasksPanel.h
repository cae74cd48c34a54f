#pragma once
// The list of achievement rows.
#include "game/rewards/UIBaseTasksPanel.h"

namespace game {

class UIAchievementTasksPanel : public UIBaseTasksPanel {};

}  // namespace game
