#pragma once
// The settings of one product as the settings JSON gives them (members may be absent).
#include <cstdint>
#include <optional>
#include <string>

#include "game/shop/EIAPCategory.h"

namespace game {

struct BaseShopItemModel {
    bool hasProductIds = false;
    std::optional<std::string> android;
    std::optional<std::string> ios;
    std::optional<std::string> price;
    EIAPCategory category = EIAPCategory::none;
    std::optional<int32_t> discount;
    std::optional<std::string> profitText;
    std::optional<bool> consumable;
};

}  // namespace game
