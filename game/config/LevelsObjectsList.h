#pragma once
// The rows of one balance in the import tables (member "Levels").
#include <vector>

#include "game/config/LevelItemModel.h"

namespace game {

struct LevelsObjectsList {
    std::vector<LevelItemModel> Levels;
};

}  // namespace game
