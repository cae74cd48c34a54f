/*
 * Ties the generic task record to achievements, taking over its constructors and its JSON fields
 * unchanged.
 */
#pragma once
// A saved achievement task.
#include "game/rewards/AchievementTaskItem.h"
#include "game/rewards/ITaskSaveModel.h"

namespace game {

class AchievementTaskSaveModel : public ITaskSaveModel<AchievementTaskItem> {
public:
    using ITaskSaveModel::ITaskSaveModel;
    static auto JsonFields() { return ITaskSaveModel<AchievementTaskItem>::JsonFields(); }
};

}  // namespace game
