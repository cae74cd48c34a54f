/*
 * Adds a reward count and a profit badge to the basic price button, and turns its animators on or
 * off together.
 */
#include "game/shop/ShopButtonWithCountUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/shop/InappItem.h"

namespace game {

void ShopButtonWithCountUI::SetShopInfo(const InappItem* item) {
    if (!item) return;
    ShopButtonUI::SetShopInfo(item);
    if (auto* count = _countText.get()) {
        // The first reward with a positive count supplies the number: counts 0, 50, 3 show 50. If
        // none qualifies, the text stays as it was.
        for (const auto& r : item->GetRewards())
            if (r && r->EntityCount() > 0) {
                count->text = std::to_string(r->EntityCount());
                break;
            }
    }
    if (auto* profit = _profitText.get()) {
        if (!item->ProfitText().empty()) {
            // With a params manager the profit goes in as its COUNT parameter, otherwise it
            // replaces the whole text.
            if (auto* params = _profitTextParamsManager.get()) params->SetParameterValue("COUNT", item->ProfitText());
            else profit->text = item->ProfitText();
        }
        profit->gameObject()->SetActive(!item->ProfitText().empty());
    }
}

void ShopButtonWithCountUI::SetStateAnimator(bool state) {
    if (auto* a = _animator.get()) a->set_enabled(state);
    for (auto& ref : _advancedAnimators)
        if (auto* a = ref.get()) a->set_enabled(state);
}

}  // namespace game
