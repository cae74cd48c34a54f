/*
 * Keeps the main quests in table order and finds them by walking the list, so the first match
 * wins.
 */
#include "game/config/QuestsConfig.h"

namespace game {

QuestsConfig::QuestsConfig(std::vector<QuestItemModel> questDataList, std::string configName)
    : _configName(std::move(configName)), _inited(true), _questItemModels(std::move(questDataList)) {
    // Runs after the whole list is in the member, so a condition may name a quest further down. An
    // empty condition keeps its flag as it was.
    for (auto& q : _questItemModels) {
        if (!q.Condition1.empty()) q.Condition1IsQuestSide = GetQuest(q.Condition1) == nullptr;
        if (!q.Condition2.empty()) q.Condition2IsQuestSide = GetQuest(q.Condition2) == nullptr;
    }
}

const QuestItemModel* QuestsConfig::GetQuest(int locId, int objId, int upgradeId) const {
    for (auto& q : _questItemModels)
        if (q.LocationId == locId && q.UpgradeObjectId == objId && q.UpgradeObjectLvl == upgradeId) return &q;
    return nullptr;
}

const QuestItemModel* QuestsConfig::GetQuest(const std::string& id) const {
    for (auto& q : _questItemModels)
        if (q.Id == id) return &q;
    return nullptr;
}

}  // namespace game
