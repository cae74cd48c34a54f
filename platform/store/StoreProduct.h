#pragma once
// One product as the store knows it: the game's id, the store's id, whether it can be bought now,
// the localised metadata, and for a delivered purchase its transaction id.
#include <string>

#include "platform/store/ProductType.h"

namespace platform {

struct StoreProduct {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    float localizedPrice = 0.f;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string transactionId;
};

}  // namespace platform
