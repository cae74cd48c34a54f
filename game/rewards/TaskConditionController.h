#pragma once
// Whether a task row may be offered: its condition row (by UID) must hold. A row without condition,
// or whose condition row is missing, always qualifies.
#include <string>

#include "game/rewards/MTaskConditionItem.h"

namespace game {

class AchievementTaskModel;
class ITaskItem;

class TaskConditionController {
public:
    // A task without a row qualifies.
    static bool IsValid(const ITaskItem* task);
    static bool IsValid(const AchievementTaskModel* row);
    static bool IsValid(const MTaskConditionItem& condition);
    static bool IsValid(const MTaskConditionItem& condition, const std::string& a, const std::string& b);
};

}  // namespace game
