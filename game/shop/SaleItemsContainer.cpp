/*
 * Keeps a row of sale buttons in step with the shop's sale slots and its count-down. Update asks
 * Tick each time whether the refresh time has passed; if so, UpdateCells fetches the new time and
 * slots and hands them to the buttons.
 */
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
    // Time already past counts as zero. With 61.5 minutes left, totalMinutes is 61, giving 1 hour
    // and 1 + 1 = 2 minutes; the last minute thus reads 1, not 0.
    const int64_t totalMinutes = left.ms > 0 ? left.ms / 60000 : 0;
    hours = static_cast<int>(totalMinutes / 60);
    minutes = static_cast<int>(totalMinutes % 60) + 1;
}

void SaleItemsContainer::UpdateCells() {
    // Forgetting the last write makes the next Tick show the new time at once instead of waiting
    // out the minute.
    _lastUpdateTime = engine::DateTime::MinValue();
    if (!_shopDataController) return;
    _updateTime = _shopDataController->GetNextSaleUpdate();
    _slots = _shopDataController->GetSaleItems();
    if (!_slots) return;
    // Buttons receive pointers into the list, so _slots must hold it first. The shorter of the two
    // lists sets how many are filled.
    for (size_t i = 0; i < _slots->size() && i < _salesButtons.size(); ++i)
        if (auto* b = _salesButtons[i].get()) b->Init(&(*_slots)[i]);
}

void SaleItemsContainer::Update() {
    if (Tick(_updateTime, _lastUpdateTime, _updateTimeText.get())) UpdateCells();
}

bool SaleItemsContainer::Tick(engine::DateTime updateTime, engine::DateTime& lastTextTime,
                              LocalizationParamsManager* text) {
    const engine::DateTime now = Now();
    if (now - updateTime > engine::TimeSpan::FromSeconds(1)) {
        lastTextTime = engine::DateTime::MinValue();
        return true;
    }
    if (now - lastTextTime < engine::TimeSpan::FromMinutes(1)) return false;
    // The time is noted even without a text, so the minute's wait applies either way.
    lastTextTime = now;
    if (!text) return false;
    int hours = 0, minutes = 0;
    SplitTimeLeft(updateTime - now, hours, minutes);
    text->SetParameterValue("0", std::to_string(hours), false);
    text->SetParameterValue("1", std::to_string(minutes));
    return false;
}

}  // namespace game
