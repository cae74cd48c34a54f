#pragma once
// The main quests of one balance.
#include <string>
#include <vector>

#include "game/config/QuestItemModel.h"

namespace game {

class QuestsConfig {
public:
    QuestsConfig() = default;
    // Marks every non-empty condition that is no main quest id as a side-quest condition.
    QuestsConfig(std::vector<QuestItemModel> questDataList, std::string configName);

    const std::string& ConfigName() const { return _configName; }
    bool Inited() const { return _inited; }
    const std::vector<QuestItemModel>& QuestItemModels() const { return _questItemModels; }

    // First quest of the location's slot in that slot state, else null.
    const QuestItemModel* GetQuest(int locId, int objId, int upgradeId) const;
    const QuestItemModel* GetQuest(const std::string& id) const;

private:
    std::string _configName;
    bool _inited = false;
    std::vector<QuestItemModel> _questItemModels;
};

}  // namespace game
