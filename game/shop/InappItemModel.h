#pragma once
// One product's settings with its rewards (absent: the product keeps its own).
#include <optional>
#include <utility>
#include <vector>

#include "game/rewards/EInventoryItem.h"
#include "game/shop/BaseShopItemModel.h"

namespace game {

struct InappItemModel : BaseShopItemModel {
    std::optional<std::vector<std::pair<EInventoryItem, int32_t>>> rewards;
};

}  // namespace game
