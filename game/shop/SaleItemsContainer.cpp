#include "game/shop/SaleItemsContainer.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/config/RemoteConfigValues.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/shop/UIShopSaleExchangeButton.h"

namespace game {

namespace {
engine::DateTime Now() { return engine::Runtime::Current().Clock().NowLocal(); }
}  // namespace

SaleItemsContainer::SaleItemsContainer(std::vector<engine::Ref<UIShopSaleExchangeButton>> buttons,
                                       ShopDataController* shop, engine::Ref<LocalizationParamsManager> updateTimeText)
    : _salesButtons(std::move(buttons)), _shopDataController(shop), _updateTimeText(std::move(updateTimeText)) {}

int SaleItemsContainer::UpdatePrice() { return RemoteConfigValues::shop_sale_update_price(); }

void SaleItemsContainer::SplitTimeLeft(engine::TimeSpan left, int& hours, int& minutes) {
    const int64_t totalMinutes = left.ms > 0 ? left.ms / 60000 : 0;
    hours = static_cast<int>(totalMinutes / 60);
    minutes = static_cast<int>(totalMinutes % 60) + 1;
}

void SaleItemsContainer::UpdateCells() {
    _lastUpdateTime = engine::DateTime::MinValue();
    if (!_shopDataController) return;
    _updateTime = _shopDataController->GetNextSaleUpdate();
    _slots = _shopDataController->GetSaleItems();
    if (!_slots) return;
    for (size_t i = 0; i < _slots->size() && i < _salesButtons.size(); ++i)
        if (auto* b = _salesButtons[i].get()) b->Init(&(*_slots)[i]);
}

void SaleItemsContainer::Update() {
    const engine::DateTime now = Now();
    if (now - _updateTime > engine::TimeSpan::FromSeconds(1)) {
        _lastUpdateTime = engine::DateTime::MinValue();
        UpdateCells();
    }
    if (now - _lastUpdateTime < engine::TimeSpan::FromMinutes(1)) return;
    _lastUpdateTime = now;
    auto* text = _updateTimeText.get();
    if (!text) return;
    int hours = 0, minutes = 0;
    SplitTimeLeft(_updateTime - now, hours, minutes);
    text->SetParameterValue("0", std::to_string(hours), false);
    text->SetParameterValue("1", std::to_string(minutes));
}

}  // namespace game
