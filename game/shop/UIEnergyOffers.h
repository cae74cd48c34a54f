#pragma once
// The energy offers: energy for coins and for gems, whose prices double with every purchase of the
// day while the remote flag `energy_price_progression` is on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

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
    // Adds the block to `list` with its coin and gem rows.
    static UIEnergyOffers* Build(engine::GameObject* list);

    engine::Ref<UIShopExchangeButton> _exchangeCoinButtons;
    engine::Ref<UIShopExchangeButton> _exchangeGemButtons;
    engine::Event<> OnSuccess;

private:
    void OnExchangeSuccessCoin();
    void OnExchangeSuccessGem();
    bool _bound = false;
};

}  // namespace game
