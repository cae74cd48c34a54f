#pragma once
// The rows of one balance in the import tables (member "Quests").
#include <vector>

#include "game/config/QuestItemModel.h"

namespace game {

struct QuestItemModelList {
    std::vector<QuestItemModel> Quests;
};

}  // namespace game
