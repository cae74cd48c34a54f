/*
 * Writes the live achievements through a fresh model under their own key; CreateTask yields no
 * record for null or for another family's task.
 */
#include "game/rewards/AchievementTasksSaveModel.h"

namespace game {

void AchievementTasksSaveModel::Save(const std::vector<std::shared_ptr<AchievementTaskItem>>& tasks) {
    AchievementTasksSaveModel model;
    model.save(tasks);
    Write(Key, model);
}

std::optional<AchievementTaskSaveModel> AchievementTasksSaveModel::CreateTask(const AchievementTaskItem* task) const {
    if (!task || !task->IsAchievementTask()) return std::nullopt;
    return AchievementTaskSaveModel(*task);
}

}  // namespace game
