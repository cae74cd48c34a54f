/*
 * Keeps side quest rows and finds them by id with a linear scan, where the first match wins.
 */
#include "game/config/SideQuestConfig.h"

namespace game {

SideQuestConfig::SideQuestConfig(std::vector<SideQuestModel> questDataList, std::string configName)
    : _configName(std::move(configName)), _inited(true), _questItemModels(std::move(questDataList)) {}

SideQuestConfig::SideQuestConfig(std::vector<SideQuestModel> questDataList) : _questItemModels(std::move(questDataList)) {
    // Needs the member vector already filled, since GetQuest searches it; a condition may thus
    // name a later row. An empty condition leaves its flag untouched.
    for (auto& q : _questItemModels) {
        if (!q.Condition1.empty()) q.Condition1IsQuestSide = GetQuest(q.Condition1) != nullptr;
        if (!q.Condition2.empty()) q.Condition2IsQuestSide = GetQuest(q.Condition2) != nullptr;
    }
}

const SideQuestModel* SideQuestConfig::GetQuest(const std::string& id) const {
    for (auto& q : _questItemModels)
        if (q.Id == id) return &q;
    return nullptr;
}

}  // namespace game
