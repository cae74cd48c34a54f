#pragma once
// The import row of a word level (the older level tables; not the player-level row).
#include <array>
#include <string>
#include <vector>

#include "game/config/leveltables/ELevelType.h"

namespace game::leveltables {

struct LevelItemModel {
    int LocationIndex = 0;
    int LevelIndex = 0;
    std::string LevelName;
    int Score = 0;
    int Gold = 0;
    ELevelType TableStyle = ELevelType::None;
    std::vector<char> Letters;
    std::vector<std::string> ExtraWords, SplashWords, TrashWords, HardWords;
    int Seed = 0;
    std::array<std::string, 10> _params;
    std::array<std::vector<std::string>, 10> _words;

    // The ten word lists joined, ordered by length, then by the word.
    std::vector<std::string> GetWords() const;
    std::vector<std::string> GetParams() const;
};

}  // namespace game::leveltables
