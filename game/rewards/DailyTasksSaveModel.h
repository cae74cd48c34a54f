#pragma once
// The saved daily set ("daily_tasks"): its tasks, when it expires (local time) and whether all of
// it was completed.
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/IsoDateTimeConverter.h"
#include "game/rewards/BaseTasksSaveModel.h"
#include "game/rewards/DailyTaskItem.h"
#include "game/rewards/DailyTaskSaveModel.h"

namespace game {

class DailyTasksSaveModel : public BaseTasksSaveModel<DailyTaskSaveModel, DailyTaskItem> {
public:
    engine::DateTime ExpirationDate = engine::DateTime::MinValue();
    bool CompletedAll = false;

    static void Save(const std::vector<std::shared_ptr<DailyTaskItem>>& tasks, const engine::DateTime& expirationDate,
                     bool completedAll);
    static std::optional<DailyTasksSaveModel> Load() { return BaseTasksSaveModel::Load<DailyTasksSaveModel>(Key); }

    std::optional<DailyTaskSaveModel> CreateTask(const DailyTaskItem* task) const override;

    static constexpr EPrefsKey Key = EPrefsKey::daily_tasks;

    static auto JsonFields() {
        using engine::JsonField;
        using M = DailyTasksSaveModel;
        return std::tuple{
            JsonField("tasks", &M::Tasks),
            JsonField("expiration_date", &M::ExpirationDate).With(IsoDateTimeConverter{}),
            JsonField("completed_all", &M::CompletedAll),
        };
    }
};

}  // namespace game
