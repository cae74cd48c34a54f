#pragma once
// The result of a successful store purchase: the catalogue item bought, the screen and the offer id
// of its request.
#include <memory>
#include <string>

#include "game/screens/EScreenId.h"
#include "game/shop/BaseShopItem.h"

namespace game {

struct InAppResponse {
    InAppResponse() = default;
    InAppResponse(std::shared_ptr<BaseShopItem> shopItem, EScreenId screenId, std::string offerId = std::string())
        : ShopItem(std::move(shopItem)), ScreenId(screenId), OfferID(std::move(offerId)) {}

    // May be absent.
    std::shared_ptr<BaseShopItem> ShopItem;
    EScreenId ScreenId = EScreenId::None;
    std::string OfferID;
};

}  // namespace game
