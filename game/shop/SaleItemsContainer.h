#pragma once
// Ties the six sale buttons to the sale slots of one mode's offer state, refreshes them past the
// sale's refresh time and shows the time left once a minute.
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "game/shop/ShopDataController.h"

namespace engine {
class Text;
}

namespace game {

class LocalizationParamsManager;
class UIShopSaleExchangeButton;

class SaleItemsContainer {
public:
    SaleItemsContainer(std::vector<engine::Ref<UIShopSaleExchangeButton>> buttons, ShopDataController* shop,
                       engine::Ref<LocalizationParamsManager> updateTimeText);
    // The paid refresh's price in gems (the remote `shop_sale_update_price`).
    static int UpdatePrice();
    // "{hours}" and "{minutes + 1}" of the time left, as the count-down shows them.
    static void SplitTimeLeft(engine::TimeSpan left, int& hours, int& minutes);
    // Refreshes past `updateTime`, then writes the time left into `text` once a minute; true when it
    // is time to refresh the cells.
    static bool Tick(engine::DateTime updateTime, engine::DateTime& lastTextTime, LocalizationParamsManager* text);

    void UpdateCells();
    void Update();

private:
    std::vector<engine::Ref<UIShopSaleExchangeButton>> _salesButtons;
    ShopDataController* _shopDataController = nullptr;
    engine::Ref<LocalizationParamsManager> _updateTimeText;
    ShopDataController::ItemList _slots;  // kept alive while the buttons point into it
    engine::DateTime _updateTime;
    engine::DateTime _lastUpdateTime = engine::DateTime::MinValue();
};

}  // namespace game
