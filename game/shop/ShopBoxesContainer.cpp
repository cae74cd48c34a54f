/*
 * Drives the first box button from the first box record; further buttons and records are not
 * touched. A successful purchase advances the record and then reloads the button, while Update
 * reloads it once the refresh time is more than a second past.
 */
#include "game/shop/ShopBoxesContainer.h"

#include "engine/core/Runtime.h"
#include "game/shop/UIShopObjectExchangeIncPriceButton.h"

namespace game {

ShopBoxesContainer::ShopBoxesContainer(std::vector<engine::Ref<UIShopObjectExchangeIncPriceButton>> buttons,
                                       ShopDataController* shop)
    : _boxButtons(std::move(buttons)), _shopDataController(shop) {
    if (!_boxButtons.empty())
        if (auto* b = _boxButtons[0].get()) b->OnSuccess.Add(this, &ShopBoxesContainer::BoxBought1);
}

ShopBoxesContainer::~ShopBoxesContainer() { Dispose(); }

void ShopBoxesContainer::Dispose() {
    // Also runs from the destructor, so it must cope with a runtime that is already gone and with
    // a second call.
    if (!engine::Runtime::HasCurrent() || _boxButtons.empty()) return;
    if (auto* b = _boxButtons[0].get()) b->OnSuccess.Remove(this, &ShopBoxesContainer::BoxBought1);
}

void ShopBoxesContainer::UpdateCells() {
    if (!_shopDataController) return;
    // The states are brought up to date before the refresh time and records are read from them.
    _shopDataController->UpdateBoxesStates();
    _updateTime = _shopDataController->GetNextBoxesUpdate();
    _records = _shopDataController->BoxesStates();
    if (!_records || _records->empty() || _boxButtons.empty()) return;
    if (auto* b = _boxButtons[0].get()) b->Init(&(*_records)[0], EInventoryItem::COINS);
}

void ShopBoxesContainer::BoxBought1() {
    // The record is advanced before UpdateCells, so the button is set up again from the changed
    // record.
    if (_records && !_records->empty()) (*_records)[0].GetItem();
    UpdateCells();
}

void ShopBoxesContainer::Update() {
    if (engine::Runtime::Current().Clock().NowLocal() - _updateTime > engine::TimeSpan::FromSeconds(1)) UpdateCells();
}

}  // namespace game
