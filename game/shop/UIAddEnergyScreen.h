#pragma once
// The add-energy popup as the field asks for it. For now it records the request; the shop builds
// the popup itself.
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
