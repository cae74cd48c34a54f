#pragma once
// Stand-in: the starter-pack popup as the energy popup, the location top bar and the developer panel ask for
// it. For now it records the request.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class UIStarterPackScreen {
public:
    static constexpr int EnergyUsedCondition = 300;
    // (animated, force)
    static engine::Event<bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    static void ShowPopup(bool animated, bool force);

private:
    struct StaticState {
        engine::Event<bool, bool> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
