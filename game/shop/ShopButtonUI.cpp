/*
 * Shows a product's price and passes clicks on with the product id.
 */
#include "game/shop/ShopButtonUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shop/InappItem.h"

namespace game {

void ShopButtonUI::OnCreated() {
    if (auto* b = _button.get()) b->onClick.AddListener(this, [this] { OnButtonClick(); });
}

void ShopButtonUI::SetShopInfo(const InappItem* item) {
    if (!item) return;
    SetPriceValue(item->Price());
}

void ShopButtonUI::SetPriceValue(const std::string& text) {
    if (auto* t = _priceValueText.get()) t->text = text;
}

// The id is asked for at click time through the virtual ItemId, so a later SetItemId or an
// override takes effect without subscribing again.
void ShopButtonUI::OnButtonClick() { onClick.Invoke(ItemId()); }

}  // namespace game
