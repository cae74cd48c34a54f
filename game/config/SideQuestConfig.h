#pragma once
// The side quests of one balance.
#include <string>
#include <vector>

#include "game/config/SideQuestModel.h"

namespace game {

class SideQuestConfig {
public:
    SideQuestConfig() = default;
    // Keeps the rows, the name and sets Inited.
    SideQuestConfig(std::vector<SideQuestModel> questDataList, std::string configName);
    // Keeps the rows and marks every condition that names one of them; sets neither name nor Inited.
    explicit SideQuestConfig(std::vector<SideQuestModel> questDataList);

    const std::string& ConfigName() const { return _configName; }
    bool Inited() const { return _inited; }
    const std::vector<SideQuestModel>& Quests() const { return _questItemModels; }
    const SideQuestModel* GetQuest(const std::string& id) const;

private:
    std::string _configName;
    bool _inited = false;
    std::vector<SideQuestModel> _questItemModels;
};

}  // namespace game
