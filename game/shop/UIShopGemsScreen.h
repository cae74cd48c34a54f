#pragma once
// Stand-in: the gem-shop popup for a reloading generator. It records the request; the shop builds
// the popup itself.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "game/shop/EShopReason.h"

namespace game {

class FieldObjectCell;

class UIShopGemsScreen {
public:
    // (generator, reason, animated, force)
    static engine::Event<FieldObjectCell*, EShopReason, bool, bool>& OnShowRequested() {
        return Statics().OnShowRequested;
    }
    static void Show(FieldObjectCell* generator, EShopReason reason, bool animated, bool force);

private:
    struct StaticState {
        engine::Event<FieldObjectCell*, EShopReason, bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
