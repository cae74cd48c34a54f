#pragma once
// A product button: one real-money product of the catalogue with its price; a click reports the
// product's id, and the popup starts the purchase.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "game/shop/EInAppPurchaseItem.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class InappItem;

class ShopButtonUI : public engine::Component {
public:
    virtual EInAppPurchaseItem ItemId() const { return _itemId; }
    virtual void SetItemId(EInAppPurchaseItem id) { _itemId = id; }
    virtual void OnCreated();
    // Shows the product (null changes nothing).
    virtual void SetShopInfo(const InappItem* item);
    // Switches the button's animation (nothing here).
    virtual void SetActive(bool /*active*/) {}
    virtual void SetPriceValue(const std::string& text);
    virtual void OnButtonClick();

    void Awake() override { OnCreated(); }

    EInAppPurchaseItem _itemId = EInAppPurchaseItem::NONE;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _priceValueText;
    engine::UiEvent<EInAppPurchaseItem> onClick;
};

}  // namespace game
