#pragma once
// The result of a successful store purchase.
#include <memory>
#include <string>

#include "game/shop/BaseShopItem.h"

namespace game {

struct InAppResponse {
    // May be absent.
    std::shared_ptr<BaseShopItem> ShopItem;
    std::string OfferID;
};

}  // namespace game
