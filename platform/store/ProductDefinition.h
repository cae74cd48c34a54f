#pragma once
// A product the game registers with the store: its id, its type and its id in the named store.
#include <string>

#include "platform/store/ProductType.h"

namespace platform {

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string storeName;
    std::string storeSpecificId;
};

}  // namespace platform
