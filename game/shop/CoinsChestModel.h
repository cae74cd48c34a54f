#pragma once
// One chest sold for coins on the shop's chest page.
#include <map>
#include <string>

#include "game/rewards/EChestStyle.h"
#include "game/rewards/EInventoryItem.h"

namespace game {

struct CoinsChestModel {
    std::string Id;
    int Price = 0;
    EChestStyle Style = EChestStyle::NONE;
    std::map<EInventoryItem, int> Rewards;
};

}  // namespace game
