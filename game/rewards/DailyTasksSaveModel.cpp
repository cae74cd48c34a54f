#include "game/rewards/DailyTasksSaveModel.h"

namespace game {

void DailyTasksSaveModel::Save(const std::vector<std::shared_ptr<DailyTaskItem>>& tasks,
                               const engine::DateTime& expirationDate, bool completedAll) {
    DailyTasksSaveModel model;
    model.ExpirationDate = expirationDate;
    model.CompletedAll = completedAll;
    model.save(tasks);
    Write(Key, model);
}

std::optional<DailyTaskSaveModel> DailyTasksSaveModel::CreateTask(const DailyTaskItem* task) const {
    // Only the daily classes belong in the daily document.
    if (!task || !task->IsDailyTask()) return std::nullopt;
    return DailyTaskSaveModel(*task);
}

}  // namespace game
