#pragma once
// A saved daily task.
#include "game/rewards/DailyTaskItem.h"
#include "game/rewards/ITaskSaveModel.h"

namespace game {

class DailyTaskSaveModel : public ITaskSaveModel<DailyTaskItem> {
public:
    using ITaskSaveModel::ITaskSaveModel;
    static auto JsonFields() { return ITaskSaveModel<DailyTaskItem>::JsonFields(); }
};

}  // namespace game
