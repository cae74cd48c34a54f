/*
 * Answers level questions by walking the rows and adding up Exp, which is the cost of one step and
 * not a running total. With levels 1, 2, 3 costing 0, 100, 200, experience 150 is level 2, working
 * toward the rewards of level 3.
 */
#include "game/config/LevelsConfig.h"

namespace game {

LevelsConfig::LevelsConfig(std::vector<LevelItemModel> levels, std::string configName)
    : _configName(std::move(configName)), _inited(true), _levelItems(std::move(levels)) {}

int LevelsConfig::GetLevelByExp(int exp) const {
    // Wider than int, so summing many rows cannot overflow.
    long long remainder = exp;
    for (size_t i = 0; i < _levelItems.size(); ++i) {
        remainder -= _levelItems[i].Exp;
        if (remainder < 0) return i == 0 ? 1 : _levelItems[i - 1].Level;
    }
    // Beyond the whole ladder: the last level, not level 1.
    return _levelItems.empty() ? 1 : _levelItems.back().Level;
}

const std::vector<std::string>* LevelsConfig::GetRewardForCurrentLevel(int exp) const {
    long long remainder = exp;
    for (auto& row : _levelItems) {
        remainder -= row.Exp;
        if (remainder < 0) return &row.Rewards;
    }
    return nullptr;
}

std::pair<int, int> LevelsConfig::GetExpRangeByLevel(int level) const {
    long long sum = 0;
    for (size_t i = 0; i < _levelItems.size(); ++i) {
        sum += _levelItems[i].Exp;
        if (_levelItems[i].Level == level) {
            // The span is the next row's cost: level 2 above gives (100, 200).
            int span = i + 1 < _levelItems.size() ? _levelItems[i + 1].Exp : 0;
            return {static_cast<int>(sum), span};
        }
    }
    return {0, 0};
}

std::pair<int, int> LevelsConfig::GetExpTillNextLevel(int exp) const {
    long long start = 0;
    for (auto& row : _levelItems) {
        // The strict comparison means that reaching a threshold exactly counts as climbing: 100
        // gives (100, 200), not (0, 100).
        if (start + row.Exp > exp) return {static_cast<int>(start), row.Exp};
        start += row.Exp;
    }
    return {0, 0};
}

}  // namespace game
