#pragma once
// Stand-in: the level-up popup as the top bar and the tutorial ask for it. It records the request and
// carries the static level-up event; the popup itself comes with its screen.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class UILevelScreen {
public:
    // (animated, force)
    static engine::Event<bool, bool>& OnShowRequested() { return Statics().OnShowRequested; }
    // Raised when the player takes a level's reward and the level goes up.
    static engine::Event<>& OnLevelIncreased() { return Statics().OnLevelIncreased; }
    static void Show(bool animated, bool force);

private:
    struct StaticState {
        engine::Event<bool, bool> OnShowRequested;
        engine::Event<> OnLevelIncreased;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
