#pragma once
// Ties the box button to the box counter of one mode's offer state: each purchase raises the next
// price at once, and the counter resets at the box refresh time.
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "game/shop/ShopDataController.h"

namespace game {

class UIShopObjectExchangeIncPriceButton;

class ShopBoxesContainer {
public:
    ShopBoxesContainer(std::vector<engine::Ref<UIShopObjectExchangeIncPriceButton>> buttons, ShopDataController* shop);
    ~ShopBoxesContainer();
    ShopBoxesContainer(const ShopBoxesContainer&) = delete;
    ShopBoxesContainer& operator=(const ShopBoxesContainer&) = delete;

    void UpdateCells();
    void Update();
    void Dispose();

private:
    void BoxBought1();

    std::vector<engine::Ref<UIShopObjectExchangeIncPriceButton>> _boxButtons;
    ShopDataController* _shopDataController = nullptr;
    ShopDataController::ItemList _records;
    engine::DateTime _updateTime;
};

}  // namespace game
