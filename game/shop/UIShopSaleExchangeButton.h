#pragma once
// One of the six sale slots: the object at its own sale price, at most five times per sale.
#include <string>

#include "engine/core/Object.h"
#include "game/shop/UIShopObjectExchangeButton.h"

namespace engine {
class Image;
}

namespace game {

class LocalizationParamsManager;
class ShopItemData;

class UIShopSaleExchangeButton : public UIShopObjectExchangeButton {
public:
    void Init(ShopItemData* slot);
    void UpdateState();
    void OnClick() override;
    void CallOnSuccess() override;
    int GetUseCount() const override;

    engine::Ref<LocalizationParamsManager> _usedCountParams;
    engine::Ref<engine::Image> _buttonImage;
    std::string _buttonActiveSprite = "button_green";
    std::string _buttonInActiveSprite = "button_gray";
    ShopItemData* ShopItemData_ = nullptr;
};

}  // namespace game
