#pragma once
// The energy offers: energy for coins and for gems, whose prices double with every purchase of the
// day while the remote flag `energy_price_progression` is on, and energy_rw_count energy for a
// watched ad.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class UIShopAdsRewardButton;
class UIShopExchangeButton;

class UIEnergyOffers : public engine::Component {
public:
    void Start() override { OnStarted(); }
    virtual void OnStarted();
    // The daily reset of the purchase counters, then the prices.
    void Init();
    void UpdatePrices();
    // min(2^used x base, 2^31) as a saturated 32-bit price.
    static int ProgressedPrice(int base, int used);
    // Adds the block to `list` with its coin, gem and ad rows.
    static UIEnergyOffers* Build(engine::GameObject* list);

    engine::Ref<UIShopExchangeButton> _exchangeCoinButtons;
    engine::Ref<UIShopExchangeButton> _exchangeGemButtons;
    engine::Ref<UIShopAdsRewardButton> _adsRewardButton;
    engine::Event<> OnSuccess;

private:
    void OnExchangeSuccessCoin();
    void OnExchangeSuccessGem();
    bool _bound = false;
};

}  // namespace game
