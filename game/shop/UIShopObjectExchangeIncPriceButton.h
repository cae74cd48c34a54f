#pragma once
// A box or promotion offer: its price rises by a step with every purchase since the last refresh
// (capped at the last use of a limited offer); a limited offer shows the uses left and ignores
// clicks once none is left.
#include <string>

#include "engine/core/Object.h"
#include "game/shop/UIShopObjectExchangeButton.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class LocalizationParamsManager;
class ShopItemData;

class UIShopObjectExchangeIncPriceButton : public UIShopObjectExchangeButton {
public:
    // min(used, max - 1) steps for a limited offer, used steps for an unlimited one.
    static int PriceFor(int basePrice, int increase, const ShopItemData& data);

    void Init(ShopItemData* data, EInventoryItem priceItem);
    void UpdatePrice(ShopItemData* data);
    void OnClick() override;
    int GetUseCount() const override;

    int _basePrice = -1;
    int _increasePriceValue = -1;
    engine::Ref<LocalizationParamsManager> _leftParam;
    engine::Ref<engine::GameObject> _freeText;
    engine::Ref<engine::Image> _buttonImage;
    std::string _buttonActiveSprite = "button_green";
    std::string _buttonInActiveSprite = "button_gray";
    engine::Ref<engine::GameObject> _priceGroup;  // the price label and its icon

private:
    void ShowState(int price);
    ShopItemData* _shopItemData = nullptr;
};

}  // namespace game
