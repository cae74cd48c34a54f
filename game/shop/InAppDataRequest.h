#pragma once
// A purchase request of a shop screen: the product, the screen and the special offer it sells.
#include <string>

#include "game/screens/EScreenId.h"
#include "game/shop/EInAppPurchaseItem.h"

namespace game {

class InAppDataRequest {
public:
    InAppDataRequest(EInAppPurchaseItem item, EScreenId screenId, std::string offerId = std::string())
        : _item(item), _screenId(screenId), _offerId(std::move(offerId)) {}

    EInAppPurchaseItem InAppPurchaseItem() const { return _item; }
    EScreenId ScreenId() const { return _screenId; }
    const std::string& OfferID() const { return _offerId; }

private:
    EInAppPurchaseItem _item;
    EScreenId _screenId;
    std::string _offerId;
};

}  // namespace game
