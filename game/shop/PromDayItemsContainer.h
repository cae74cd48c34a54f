#pragma once
// Ties the two promotion buttons to the promotion counters of one mode's offer state, refreshes
// them at the promotion refresh time and shows the time left once a minute.
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "game/shop/ShopDataController.h"

namespace game {

class LocalizationParamsManager;
class UIShopObjectExchangeIncPriceButton;

class PromDayItemsContainer {
public:
    PromDayItemsContainer(std::vector<engine::Ref<UIShopObjectExchangeIncPriceButton>> buttons,
                          ShopDataController* shop, engine::Ref<LocalizationParamsManager> updateTimeText);
    ~PromDayItemsContainer();
    PromDayItemsContainer(const PromDayItemsContainer&) = delete;
    PromDayItemsContainer& operator=(const PromDayItemsContainer&) = delete;

    void UpdateCells();
    void Update();
    void Dispose() {}

private:
    void PromBought(size_t i);

    std::vector<engine::Ref<UIShopObjectExchangeIncPriceButton>> _promButtons;
    ShopDataController* _shopDataController = nullptr;
    engine::Ref<LocalizationParamsManager> _updateTimeText;
    ShopDataController::ItemList _records;
    engine::DateTime _updateTime;
    engine::DateTime _lastUpdateTime = engine::DateTime::MinValue();
};

}  // namespace game
