#pragma once
// What a shown shop popup tells the dump and the `shop press` command: its name, whether a purchase
// blocks it, and the button that stands for a product, exchange or object id, "offer", "refresh",
// "ad" or "close".
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class IShopPopup {
public:
    virtual ~IShopPopup() = default;
    virtual std::string ShopPopupName() const = 0;
    virtual bool IsBlocked() const = 0;
    virtual engine::GameObject* FindShopButton(const std::string& what) = 0;
};

}  // namespace game
