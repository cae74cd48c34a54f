#pragma once
// Stand-in: the store wrapper, as far as others read it: the purchase-in-progress flag and the
// success event. The purchase flow arrives with the shop.
#include "engine/core/Event.h"
#include "engine/core/StaticValue.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/shop/InAppResponse.h"

namespace game {

class InAppPurchasesManager : public CreatedComponentSingleton<InAppPurchasesManager> {
public:
    // True from the start of a purchase until it fails or completes.
    static bool WaitPurchase() { return _waitPurchase.Get(); }
    static void SetWaitPurchase(bool value) { _waitPurchase = value; }

    // Raised once for each successful store purchase.
    engine::Event<const InAppResponse&> onPurchaseSucceed;

    void OnWake() override {
        CreatedComponentSingleton::OnWake();
        if (IsInstance()) SetDontDestroy();
    }

private:
    static inline engine::StaticValue<bool> _waitPurchase{false};
};

}  // namespace game
