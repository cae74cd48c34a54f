#pragma once
// A catalogue item of the store. Only what the granting path reads so far: the store product id.
#include <string>

namespace game {

class BaseShopItem {
public:
    BaseShopItem() = default;
    explicit BaseShopItem(std::string productId) : ProductId(std::move(productId)) {}
    virtual ~BaseShopItem() = default;

    std::string ProductId;
};

}  // namespace game
