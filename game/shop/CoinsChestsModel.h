#pragma once
// The chest page's catalogue: chest id -> chest. The shipped catalogue text is empty, so the page
// shows no chest.
#include <map>
#include <string>

#include "game/shop/CoinsChestModel.h"

namespace game {

struct CoinsChestsModel {
    std::map<std::string, CoinsChestModel> Chests;
};

}  // namespace game
