#pragma once
// The field screen's sliding help button that offers 10 coins for a rewarded video when the player
// has run out of a tracked inventory kind. Only CheckVisibility(LevelItem) evaluates it, and nothing
// calls that: the button is built but stays as it is placed.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/rewards/EInventoryItem.h"
#include "game/screens/UIBaseGameHelpButton.h"
#include "game/shop/EAdsPlacement.h"
#include "game/shop/EAdsShownResult.h"
#include "game/shop/EAdsType.h"

namespace game {

class UIShowAdsButton : public UIBaseGameHelpButton {
public:
    static constexpr int coinsForAds = 10;
    static constexpr float SlideInDelay = 2;

    engine::Ref<engine::Text> _coinsText;
    EAdsPlacement _adsPlacement = EAdsPlacement::rewarded_hint_coins;
    EInventoryItem _inventoryItem = EInventoryItem::COINS;

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void CheckVisibility(const leveltables::LevelItem* level) override;
    void OnButtonClick() override;

    virtual void OnChangeInventoryItemCount(EInventoryItem kind, int count);
    virtual void CheckVisibility(int count);
    virtual bool IsCanUse();
    virtual void OnUnavailableClick();
    virtual void OnPlayAdsClick();
    virtual void OnAdsUpdateHandler(EAdsType type);
    void OnAdsShow(EAdsShownResult result);

    using UIBaseGameHelpButton::CheckVisibility;
};

}  // namespace game
