#pragma once
// Stand-in: the shop popup on the page of one currency. It records the request; the shop builds the
// popup itself.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "game/rewards/EInventoryItem.h"
#include "game/shop/EShopReason.h"

namespace game {

class UIShopScreen {
public:
    // (item, shopReason, commonReason, animated, force)
    static engine::Event<EInventoryItem, EShopReason, EShopReason, bool, bool>& OnShowRequested() {
        return Statics().OnShowRequested;
    }
    static void Show(EInventoryItem item, EShopReason shopReason, EShopReason commonReason, bool animated, bool force);

private:
    struct StaticState {
        engine::Event<EInventoryItem, EShopReason, EShopReason, bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
