/*
 * Copies a settings model into a shop item's fields, giving absent optional values a default.
 */
#pragma once
// A product whose settings come from a settings model T.
#include "game/shop/BaseShopItem.h"

namespace game {

template <class T>
class BaseInappItem : public BaseShopItem {
public:
    virtual void SetInappItemInfo(EInAppPurchaseItem itemId, const T& model, bool withProductIds) {
        _itemId = itemId;
        // Without the flag the store ids stay as they were while the other fields are overwritten.
        // Set the ids before StoreProductId first finds one, because it caches its answer.
        if (withProductIds) {
            _productIds[ERuntimePlatform::Android] = model.android;
            _productIds[ERuntimePlatform::IPhonePlayer] = model.ios;
        }
        _category = model.category;
        _price = model.price.value_or(std::string());
        _profitText = model.profitText.value_or(std::string());
        _discount = model.discount.value_or(0);
        _productType = model.consumable.value_or(false) ? platform::ProductType::Consumable
                                                        : platform::ProductType::NonConsumable;
    }
};

}  // namespace game
