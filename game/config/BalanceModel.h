#pragma once
// The achievement balance: task rows, reward bundles and condition rows, the same for every balance.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/config/AchievementTaskModel.h"
#include "game/rewards/MTaskConditionItem.h"
#include "game/rewards/RewardModel.h"

namespace game {

class BalanceModel {
public:
    std::vector<std::shared_ptr<AchievementTaskModel>> Tasks;
    std::vector<std::shared_ptr<RewardModel>> Rewards;
    std::vector<std::shared_ptr<MTaskConditionItem>> Conditions;

    // Reads the import form {"Tasks", "Rewards", "Conditions"}; false with `error` on a wrong shape.
    bool FromJson(const nlohmann::ordered_json& doc, std::string& error);

    // Removes the rows the queries cannot use.
    void CheckData();
    void CheckTasks();
    void CheckRewards();
    void CheckConditions();
    // Rows of an older balance whose UID this one lost; true when none was lost.
    bool CheckLostItems(const BalanceModel* oldBalance, std::optional<std::string>& problems) const;
};

}  // namespace game
