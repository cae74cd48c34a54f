#pragma once
// A product button that also shows the pack's count and its profit badge.
#include <vector>

#include "engine/anim/Animator.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/shop/ShopButtonUI.h"

namespace game {

class ShopButtonWithCountUI : public ShopButtonUI {
public:
    void SetShopInfo(const InappItem* item) override;
    void SetActive(bool active) override { SetStateAnimator(active); }
    // Enables or disables the pack's animators.
    virtual void SetStateAnimator(bool state);

    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::Text> _profitText;
    engine::Ref<LocalizationParamsManager> _profitTextParamsManager;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::Animator>> _advancedAnimators;
};

}  // namespace game
