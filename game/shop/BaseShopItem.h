#pragma once
// A real-money product of the catalogue: its id, category, display price, discount, profit badge,
// store ids per platform, store product type and, once the store has started, the store's data.
#include <cstdint>
#include <memory>
#include <string>

#include "game/shop/EIAPCategory.h"
#include "game/shop/EInAppPurchaseItem.h"
#include "game/shop/RuntimePlatformDictionary.h"
#include "game/shop/StoreProductData.h"
#include "platform/store/ProductType.h"

namespace game {

class BaseShopItem {
public:
    BaseShopItem() = default;
    virtual ~BaseShopItem() = default;

    // The store's price label once known, else the catalogue price.
    virtual std::string Price() const;
    virtual int32_t Discount() const { return _discount; }
    virtual const std::string& ProfitText() const { return _profitText; }
    virtual EInAppPurchaseItem ItemId() const { return _itemId; }
    // The store product id, else the item's member name ("gem3").
    virtual std::string ProductId() const;
    // The current platform's store id (cached on first use); empty when there is none.
    virtual std::string StoreProductId() const;
    virtual platform::ProductType ProductType() const { return _productType; }
    virtual const std::shared_ptr<game::StoreProductData>& StoreProductData() const { return _storeProductData; }
    virtual void SetStoreProductData(std::shared_ptr<game::StoreProductData> data) {
        _storeProductData = std::move(data);
    }
    virtual float GetPriceNumber() const;
    // Splits Price() around its first number ("US$ 4,99": "US$ ", "4,99", ""); false when it has none.
    virtual bool TryGetPriceString(std::string& price, std::string& prefix, std::string& postfix) const;
    EIAPCategory Category() const { return _category; }

    // Splits any price text the way TryGetPriceString does.
    static bool SplitPrice(const std::string& text, std::string& price, std::string& prefix, std::string& postfix);
    // An invariant-culture number; 0 when the whole text is not one.
    static float ParsePriceNumber(const std::string& text);

    const RuntimePlatformDictionary& ProductIds() const { return _productIds; }

protected:
    EInAppPurchaseItem _itemId = EInAppPurchaseItem::NONE;
    EIAPCategory _category = EIAPCategory::none;
    std::string _price;
    int32_t _discount = 0;
    std::string _profitText;
    RuntimePlatformDictionary _productIds;
    platform::ProductType _productType = platform::ProductType::NonConsumable;
    mutable std::string _currentProductId;
    std::shared_ptr<game::StoreProductData> _storeProductData;
};

}  // namespace game
