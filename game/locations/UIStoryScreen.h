#pragma once
// Stand-in: the story popup with the locations' chapters and their rewards. It records the request: the log says so and
// OnShowRequested tells whoever listens; the popup itself comes with its own subsystem.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class UIStoryScreen {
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
