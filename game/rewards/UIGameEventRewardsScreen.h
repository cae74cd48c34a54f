#pragma once
// Stand-in: the event rewards popup as the field screen's event button asks for it. It records the
// request; the events' screens build the popup itself.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class UIGameEventRewardsScreen {
public:
    // (canClose, animated, force)
    static engine::Event<bool, bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    static void Show(bool canClose, bool animated, bool force);

private:
    struct StaticState {
        engine::Event<bool, bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
