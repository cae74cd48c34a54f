#pragma once
// Stand-in: a catalogue item of the store, as far as the granting path reads it: the store product
// id.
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
