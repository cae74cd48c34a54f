/*
 * Decides whether a task qualifies by narrowing it down: task to row, row to condition, condition
 * to a text comparison. Each step that finds nothing to check answers true, so only a LANGUAGE
 * condition with the EQUALS relation can turn a task away.
 */
#include "game/rewards/TaskConditionController.h"

#include "engine/core/EnumNames.h"
#include "game/config/AchievementTaskModel.h"
#include "game/config/BalanceConfigs.h"
#include "game/core/LocalizationManager.h"
#include "game/rewards/ITaskItem.h"

namespace game {

bool TaskConditionController::IsValid(const ITaskItem* task) {
    return !task || !task->Achievement || IsValid(task->Achievement.get());
}

bool TaskConditionController::IsValid(const AchievementTaskModel* row) {
    if (!row || !row->ConditionId()) return true;
    auto* balance = BalanceConfigs::Instance();
    // Without loaded balance the condition cannot be looked up, so the row qualifies.
    if (!balance) return true;
    const MTaskConditionItem* condition = balance->GetCondition(*row->ConditionId());
    return condition ? IsValid(*condition) : true;
}

bool TaskConditionController::IsValid(const MTaskConditionItem& condition) {
    if (condition.Field != ETaskConditionField::LANGUAGE) return true;
    return IsValid(condition, engine::EnumToString(LocalizationManager::CurrentLanguage()), condition.Value);
}

bool TaskConditionController::IsValid(const MTaskConditionItem& condition, const std::string& a, const std::string& b) {
    // The match is exact, including letter case; other relations hold whatever the two texts are.
    if (condition.Relation == ETaskConditionRelation::EQUALS) return a == b;
    return true;
}

}  // namespace game
