/*
 * Connects up to two purchase buttons with the promotion records of a shop controller. UpdateCells
 * pulls fresh records and binds them to the buttons; it runs again after each purchase and
 * whenever the shared timer check in Update reports that the refresh is due.
 */
#include "game/shop/PromDayItemsContainer.h"

#include "engine/core/Runtime.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/shop/SaleItemsContainer.h"
#include "game/shop/UIShopObjectExchangeIncPriceButton.h"

namespace game {

PromDayItemsContainer::PromDayItemsContainer(std::vector<engine::Ref<UIShopObjectExchangeIncPriceButton>> buttons,
                                             ShopDataController* shop,
                                             engine::Ref<LocalizationParamsManager> updateTimeText)
    : _promButtons(std::move(buttons)), _shopDataController(shop), _updateTimeText(std::move(updateTimeText)) {
    // The index ties button i to record i. The handlers capture this object, so the destructor has
    // to remove them.
    for (size_t i = 0; i < _promButtons.size() && i < 2; ++i)
        if (auto* b = _promButtons[i].get()) b->OnSuccess.Add(this, [this, i] { PromBought(i); }, i);
}

PromDayItemsContainer::~PromDayItemsContainer() {
    if (!engine::Runtime::HasCurrent()) return;
    for (auto& ref : _promButtons)
        if (auto* b = ref.get()) b->OnSuccess.RemoveAllOf(this);
}

void PromDayItemsContainer::UpdateCells() {
    _lastUpdateTime = engine::DateTime::MinValue();
    if (!_shopDataController) return;
    // The states are brought up to date first, so that the refresh time and the list read below
    // belong to the current promotions.
    _shopDataController->UpdatePromStates();
    _updateTime = _shopDataController->GetNextPromUpdate();
    _records = _shopDataController->PromItemsStates();
    if (!_records) return;
    // Each button receives a pointer into the list held by _records, so replacing that list calls
    // for binding the buttons again.
    for (size_t i = 0; i < _records->size() && i < _promButtons.size() && i < 2; ++i)
        if (auto* b = _promButtons[i].get()) b->Init(&(*_records)[i], EInventoryItem::COINS);
}

void PromDayItemsContainer::PromBought(size_t i) {
    if (_records && i < _records->size()) (*_records)[i].GetItem();
    UpdateCells();
}

void PromDayItemsContainer::Update() {
    if (SaleItemsContainer::Tick(_updateTime, _lastUpdateTime, _updateTimeText.get())) UpdateCells();
}

}  // namespace game
