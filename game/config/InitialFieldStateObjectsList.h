#pragma once
// The rows of one balance in the import tables (member "InitFieldObjects").
#include <vector>

#include "game/config/InitialFieldStateObjectModel.h"

namespace game {

struct InitialFieldStateObjectsList {
    std::vector<InitialFieldStateObjectModel> InitFieldObjects;
};

}  // namespace game
