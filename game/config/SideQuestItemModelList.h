#pragma once
// The rows of one balance in the import tables (member "SideQuests").
#include <vector>

#include "game/config/SideQuestModel.h"

namespace game {

struct SideQuestItemModelList {
    std::vector<SideQuestModel> SideQuests;
};

}  // namespace game
