/*
 * Fixes the record type, prefs key and JSON layout of the generic task list for achievements.
 */
#pragma once
// The saved achievement list ("achievements_tasks").
#include <memory>
#include <tuple>
#include <vector>

#include "game/rewards/AchievementTaskItem.h"
#include "game/rewards/AchievementTaskSaveModel.h"
#include "game/rewards/BaseTasksSaveModel.h"

namespace game {

class AchievementTasksSaveModel : public BaseTasksSaveModel<AchievementTaskSaveModel, AchievementTaskItem> {
public:
    static void Save(const std::vector<std::shared_ptr<AchievementTaskItem>>& tasks);
    static std::optional<AchievementTasksSaveModel> Load() {
        // Naming this class makes the base return the achievement list itself.
        return BaseTasksSaveModel::Load<AchievementTasksSaveModel>(Key);
    }

    std::optional<AchievementTaskSaveModel> CreateTask(const AchievementTaskItem* task) const override;

    // Save and Load share this key; changing it would leave lists already saved unread.
    static constexpr EPrefsKey Key = EPrefsKey::achievements_tasks;

    static auto JsonFields() {
        using engine::JsonField;
        // "tasks" is the stored name, so renaming it would lose existing saves.
        return std::tuple{JsonField("tasks", &AchievementTasksSaveModel::Tasks)};
    }
};

}  // namespace game
