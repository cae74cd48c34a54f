#pragma once
// The rows of one balance in the import tables (member "Objects").
#include <vector>

#include "game/config/ObjectItemModel.h"

namespace game {

struct ObjectItemModelList {
    std::vector<ObjectItemModel> Objects;
};

}  // namespace game
