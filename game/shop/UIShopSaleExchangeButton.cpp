/*
 * Sells a sale slot's object at the sale price from its configuration row. Init binds the slot,
 * OnClick lets a click through only while the slot can still be used, and CallOnSuccess marks the
 * use and redraws the state.
 */
#include "game/shop/UIShopSaleExchangeButton.h"

#include "engine/ui/Image.h"
#include "game/config/ObjectItemModel.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/shop/ShopItemData.h"

namespace game {

void UIShopSaleExchangeButton::Init(ShopItemData* slot) {
    ShopItemData_ = slot;
    if (!slot) return;
    SetRewardObject(slot->ObjectId());
    const ObjectItemModel* row = ObjectRow();
    // Without a row the button is inactive; its price stays as it was.
    if (row) UIShopExchangeButton::Init(row->SalePriceInventoryitem(), row->SalePriceCount());
    ShowPriceIcon();
    UpdateState();
}

void UIShopSaleExchangeButton::UpdateState() {
    if (!ShopItemData_) return;
    if (auto* used = _usedCountParams.get()) used->SetParameterValue("0", std::to_string(ShopItemData_->CanTryCount()));
    if (auto* image = _buttonImage.get())
        image->sprite = ShopItemData_->CanGetItem() ? _buttonActiveSprite : _buttonInActiveSprite;
}

void UIShopSaleExchangeButton::OnClick() {
    if (!ShopItemData_ || !ShopItemData_->CanGetItem()) return;
    UIShopObjectExchangeButton::OnClick();
}

void UIShopSaleExchangeButton::CallOnSuccess() {
    // The base goes first because it reports the purchase through GetUseCount, which adds 1 to the
    // used count. Calling GetItem earlier could make that number one too high.
    UIShopObjectExchangeButton::CallOnSuccess();
    if (!ShopItemData_) return;
    ShopItemData_->GetItem();
    UpdateState();
}

int UIShopSaleExchangeButton::GetUseCount() const { return ShopItemData_ ? ShopItemData_->UsedCount() + 1 : 0; }

}  // namespace game
