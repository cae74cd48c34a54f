#pragma once
// The experience ladder of one balance (rows in ascending level order, the first with Exp 0).
#include <string>
#include <utility>
#include <vector>

#include "game/config/LevelItemModel.h"

namespace game {

class LevelsConfig {
public:
    LevelsConfig() = default;
    LevelsConfig(std::vector<LevelItemModel> levels, std::string configName);

    const std::string& ConfigName() const { return _configName; }
    bool Inited() const { return _inited; }
    const std::vector<LevelItemModel>& LevelItems() const { return _levelItems; }

    // Past the end of the ladder the answer is the last level.
    int GetLevelByExp(int exp) const;
    // The rewards of the level being worked toward; null past the end of the ladder.
    const std::vector<std::string>* GetRewardForCurrentLevel(int exp) const;
    // (experience at which the level starts, its span). Unknown levels answer (0, 0); the last
    // level has no following row and answers a span of 0, which views show as a full bar.
    std::pair<int, int> GetExpRangeByLevel(int level) const;
    std::pair<int, int> GetExpTillNextLevel(int exp) const;

private:
    std::string _configName;
    bool _inited = false;
    std::vector<LevelItemModel> _levelItems;
};

}  // namespace game
