#pragma once
// A row of the achievements.
#include "game/rewards/UIBaseTaskItem.h"

namespace game {

class UIAchievementTaskItem : public engine::ClonableComponent<UIAchievementTaskItem, UIBaseTaskItem> {};

}  // namespace game
