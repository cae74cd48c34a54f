/*
 * Prices and refreshes three ways to get energy: for coins, for gems and for a watched ad. Build
 * creates the rows without prices; Init then binds the events, resets the counters on a new day
 * and fills the buttons through UpdatePrices. Each successful exchange raises its stored counter
 * and prices all the rows again, so the next offer already reflects the purchase.
 */
#include "game/shop/UIEnergyOffers.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/PrefsManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/UIShopAdsRewardButton.h"
#include "game/shop/UIShopExchangeButton.h"
#include "game/shop/UIShopLayout.h"

namespace game {

void UIEnergyOffers::OnStarted() {
    // Both Start and Init come here; without the guard one purchase would be counted twice.
    if (_bound) return;
    _bound = true;
    if (auto* b = _exchangeCoinButtons.get()) b->OnSuccess.Add(this, &UIEnergyOffers::OnExchangeSuccessCoin);
    if (auto* b = _exchangeGemButtons.get()) b->OnSuccess.Add(this, &UIEnergyOffers::OnExchangeSuccessGem);
}

void UIEnergyOffers::Init() {
    OnStarted();
    const engine::DateTime today = engine::Runtime::Current().Clock().NowLocal().Date();
    const engine::DateTime last = PrefsManager::GetDateTime(EPrefsKey::energy_refresh_last_day).Date();
    // Only a later calendar day resets the counters. If the local clock is set back, the stored
    // day stays ahead and the counters are kept until the clock passes it.
    if (today > last) {
        PrefsManager::SetInt(EPrefsKey::energy_coin_used, 0, false, true);
        PrefsManager::SetInt(EPrefsKey::energy_gems_used, 0, false, true);
        PrefsManager::SetDateTime(EPrefsKey::energy_refresh_last_day, today, false, true);
    }
    UpdatePrices();
}

// Works in double so that a long run of purchases cannot overflow an int. Base 100 with 3
// purchases gives 8 * 100 = 800; with 25 it would be 3355443200, which is cut to 2^31 and returned
// as the largest int. A negative count is treated as 0.
int UIEnergyOffers::ProgressedPrice(int base, int used) {
    const double price = std::min(std::pow(2.0, std::max(used, 0)) * base, 2147483648.0);
    if (price >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(price);
}

void UIEnergyOffers::UpdatePrices() {
    ShopDataConfigs* catalogue = ShopDataConfigs::Instance();
    const ExchangeItem* coins = catalogue ? catalogue->GetExchangeItem(EExchangeItemId::coins2energy1) : nullptr;
    const ExchangeItem* gems = catalogue ? catalogue->GetExchangeItem(EExchangeItemId::gem2energy1) : nullptr;
    // A missing catalogue, item or empty list falls back to 25 energy for 100 coins and 100 energy
    // for 5 gems.
    auto first = [](const std::vector<int32_t>* v, int fallback) { return v && !v->empty() ? (*v)[0] : fallback; };
    int coinPrice = first(coins ? &coins->PriceCounts() : nullptr, 100);
    int gemPrice = first(gems ? &gems->PriceCounts() : nullptr, 5);
    const int coinReward = first(coins ? &coins->RewardCounts() : nullptr, 25);
    const int gemReward = first(gems ? &gems->RewardCounts() : nullptr, 100);
    if (RemoteConfigValues::energy_price_progression()) {
        // Only the price grows, not the reward: 100 coins after 2 purchases become 400, and 5 gems
        // after 3 become 40. The two counters are independent.
        coinPrice = ProgressedPrice(coinPrice, PrefsManager::GetInt(EPrefsKey::energy_coin_used));
        gemPrice = ProgressedPrice(gemPrice, PrefsManager::GetInt(EPrefsKey::energy_gems_used));
    }
    if (auto* b = _exchangeCoinButtons.get()) b->Init(EInventoryItem::COINS, coinPrice, EInventoryItem::ENERGY, coinReward);
    if (auto* b = _exchangeGemButtons.get()) b->Init(EInventoryItem::GEM, gemPrice, EInventoryItem::ENERGY, gemReward);
    if (auto* ad = _adsRewardButton.get()) ad->InitWithReward(EInventoryItem::ENERGY, RemoteConfigValues::energy_rw_count());
}

void UIEnergyOffers::OnExchangeSuccessCoin() {
    // Counted even while the progression flag is off, so turning it on later the same day takes
    // earlier purchases into account. The count must rise before UpdatePrices reads it; OnSuccess
    // listeners run while the button still has its old price.
    PrefsManager::IncInt(EPrefsKey::energy_coin_used, 1, false, true);
    OnSuccess.Invoke();
    UpdatePrices();
}

void UIEnergyOffers::OnExchangeSuccessGem() {
    PrefsManager::IncInt(EPrefsKey::energy_gems_used, 1, false, true);
    OnSuccess.Invoke();
    UpdatePrices();
}

UIEnergyOffers* UIEnergyOffers::Build(engine::GameObject* list) {
    auto* offers = list->AddComponent<UIEnergyOffers>();
    auto* coins = UIShopLayout::ExchangeRow("coins2energy1", list, "icon_coin", "icon_energy");
    coins->_rewardsReason = ERewardsReason::shop_energy_by_coins;
    auto* gems = UIShopLayout::ExchangeRow("gem2energy1", list, "icon_gem", "icon_energy");
    gems->_rewardsReason = ERewardsReason::shop_energy_by_gem;
    auto* ads = UIShopLayout::Row("AdsSlot", list);
    ScreenBuild::Picture("Icon", ads->gameObject(), {0, 0.5f}, {90, 0}, {110, 110}, "icon_energy");
    offers->_exchangeCoinButtons = coins;
    offers->_exchangeGemButtons = gems;
    // The amount 0 only fills the slot; UpdatePrices sets the configured one.
    offers->_adsRewardButton = UIShopAdsRewardButton::Build(ads->gameObject(), EAdsPlacement::rw_shop_energy,
                                                            EInventoryItem::ENERGY, 0, ERewardsReason::SHOP_ADS_ENERGY);
    return offers;
}

}  // namespace game
