/*
 * Adds a rising price and an optional use limit to the object button. Init binds the offer and
 * sets the price to charge, while ShowState redraws the free, price, uses-left and sold-out
 * visuals. The class reads the used count but does not raise it.
 */
#include "game/shop/UIShopObjectExchangeIncPriceButton.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/shop/ShopItemData.h"

namespace game {

// With base 10, step 5 and a limit of 3, the price goes 10, 15, 20 and stays at 20 once all three
// are used. The sum is done in 64 bits and clamped, so large values cannot overflow the int.
int UIShopObjectExchangeIncPriceButton::PriceFor(int basePrice, int increase, const ShopItemData& data) {
    const int limit = data.HaveMaxCount() ? data.MaxUseCount() - 1 : std::numeric_limits<int32_t>::max() - 1;
    const int64_t steps = std::max(0, std::min(data.UsedCount(), limit));
    const int64_t price = static_cast<int64_t>(basePrice) + static_cast<int64_t>(increase) * steps;
    return static_cast<int>(std::clamp<int64_t>(price, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

void UIShopObjectExchangeIncPriceButton::Init(ShopItemData* data, EInventoryItem priceItem) {
    // A null offer is stored too, which makes OnClick ignore clicks.
    _shopItemData = data;
    if (!data) return;
    SetRewardObject(data->ObjectId());
    const int price = PriceFor(_basePrice, _increasePriceValue, *data);
    UIShopExchangeButton::Init(priceItem, price);
    // Reads _priceItem, so it follows the base Init, which receives the currency.
    ShowPriceIcon();
    ShowState(price);
}

void UIShopObjectExchangeIncPriceButton::UpdatePrice(ShopItemData* data) {
    if (!data) return;
    const int64_t price = static_cast<int64_t>(_basePrice) + static_cast<int64_t>(_increasePriceValue) * data->UsedCount();
    ShowState(static_cast<int>(std::clamp<int64_t>(price, 0, std::numeric_limits<int32_t>::max())));
}

// The price only decides between the free label and the price group; the number itself is not
// written here.
void UIShopObjectExchangeIncPriceButton::ShowState(int price) {
    if (auto* free = _freeText.get()) free->SetActive(price == 0);
    if (auto* group = _priceGroup.get()) group->SetActive(price != 0);
    if (_shopItemData && _shopItemData->HaveMaxCount())
        if (auto* left = _leftParam.get()) left->SetParameterValue("0", std::to_string(_shopItemData->CanTryCount()));
    if (auto* image = _buttonImage.get())
        image->sprite = _shopItemData && _shopItemData->NoItemsLeft() ? _buttonInActiveSprite : _buttonActiveSprite;
}

void UIShopObjectExchangeIncPriceButton::OnClick() {
    if (!_shopItemData || !_shopItemData->CanGetItem()) return;
    UIShopObjectExchangeButton::OnClick();
}

int UIShopObjectExchangeIncPriceButton::GetUseCount() const {
    // Counts the purchase under way: with 2 uses behind it, 3 is reported.
    return _shopItemData ? _shopItemData->UsedCount() + 1 : 0;
}

}  // namespace game
