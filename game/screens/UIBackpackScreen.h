#pragma once
// Stand-in: the backpack popup. It records the request; the backpack popup builds itself later.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class UIBackpackScreen {
public:
    // (animated, force)
    static engine::Event<bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    static void Show(bool animated, bool force);

private:
    struct StaticState {
        engine::Event<bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
