#pragma once
// Stand-in: the objects shop popup as the field screen's shop button asks for it. It records the
// request; the shop builds the popup itself.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "game/shop/EShopReason.h"

namespace game {

class UIObjectsShopScreen {
public:
    // (shopReason, commonReason, animated, force)
    static engine::Event<EShopReason, EShopReason, bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    static void Show(EShopReason shopReason, EShopReason commonReason, bool animated, bool force);

private:
    struct StaticState {
        engine::Event<EShopReason, EShopReason, bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
