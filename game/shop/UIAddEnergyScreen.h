#pragma once
// Stand-in: the add-energy popup as the field screen asks for it. It records the request; the shop
// builds the popup itself.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "game/shop/EShopReason.h"

namespace game {

class UIAddEnergyScreen {
public:
    // (reason, animated, force)
    static engine::Event<EShopReason, bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    static void Show(EShopReason reason, bool animated, bool force);

private:
    struct StaticState {
        engine::Event<EShopReason, bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
