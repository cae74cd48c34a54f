#pragma once
// The button inside the shop popups that starts a rewarded video and grants its reward (the energy
// offers: energy_rw_count energy). A request that was shown waits for its one result; only one the
// facade did not show is answered as failed by the 2 s check.
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/EInventoryItem.h"
#include "game/rewards/ERewardsReason.h"
#include "game/shop/EAdsPlacement.h"
#include "game/shop/EAdsShownResult.h"
#include "game/shop/EAdsType.h"

namespace game {

class BaseUITimerText;

class UIShopAdsRewardButton : public engine::ClonableComponent<UIShopAdsRewardButton> {
public:
    static constexpr float FailCheckSeconds = 2;

    engine::Ref<engine::Button> _watchAdsButton;
    engine::Ref<engine::Button> _waitAdsButton;
    engine::Ref<engine::Image> _watchAdsBlockButton;
    engine::Ref<engine::Text> _rewardCountText;  // optional
    EAdsPlacement _adsPlacement = EAdsPlacement::rw_shop_energy;
    engine::Ref<BaseUITimerText> _timerText;
    EInventoryItem _rewardItem = EInventoryItem::ENERGY;
    int _rewardCount = 0;
    ERewardsReason _rewardsReason = ERewardsReason::SHOP_ADS_ENERGY;
    bool _flyReward = false;
    int _flyRewardLevel = 0;
    engine::Ref<engine::RectTransform> _flyStartRect;
    // Raised after a granted reward, inside the grant's prefs transaction: what a listener writes
    // commits with it.
    engine::UiEvent<> OnAdsWatched;

    static constexpr auto CloneRefs() {
        using T = UIShopAdsRewardButton;
        return std::tuple{&T::_watchAdsButton, &T::_waitAdsButton, &T::_watchAdsBlockButton, &T::_rewardCountText,
                          &T::_timerText, &T::_flyStartRect};
    }

    // The count and the watch button on a shop popup's row.
    static UIShopAdsRewardButton* Build(engine::GameObject* row, EAdsPlacement placement, EInventoryItem item,
                                        int count, ERewardsReason reason);

    // A popup's ad buttons.
    using List = std::vector<engine::Ref<UIShopAdsRewardButton>>;
    // Each button's row shown or hidden; a shown one checks its readiness.
    static void SetRowsActive(const List& buttons, bool active);
    static void CheckAll(const List& buttons);
    // The watch button of the first shown one (the script's `shop press ad`).
    static engine::GameObject* FirstShownWatchButton(const List& buttons);

    void Start() override { OnStarted(); }
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnStarted();

    void InitWithReward(EInventoryItem rewardType, int rewardCount);
    engine::Button* WatchAdsButton() const { return _watchAdsButton.get(); }
    bool WaitReward() const { return _waitReward; }

    virtual void CheckWatchAdsButton();
    virtual void OnWaitRewardedAdClick();
    virtual void OnShowRewardedAdClick();
    void HandleShowResult(EAdsShownResult result);

private:
    void OnAdLoaded(EAdsType type);

    bool _waitReward = false;
    bool _waitAdsTimer = false;  // never set
    bool _requestShown = false;
    bool _bound = false;
    int _request = 0;
};

}  // namespace game
