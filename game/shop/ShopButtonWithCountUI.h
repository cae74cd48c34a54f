#pragma once
// A product button that also shows the pack's count and its profit badge.
#include "game/shop/ShopButtonUI.h"

namespace game {

class ShopButtonWithCountUI : public ShopButtonUI {
public:
    void SetShopInfo(const InappItem* item) override;
    void SetActive(bool active) override { SetStateAnimator(active); }
    // The pack's animation; this layout has none.
    virtual void SetStateAnimator(bool /*state*/) {}

    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::Text> _profitText;
};

}  // namespace game
