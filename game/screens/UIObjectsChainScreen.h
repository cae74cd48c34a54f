#pragma once
// Stand-in: the popup with the whole chain of one object. It records the request.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class UIObjectsChainScreen {
public:
    // (object id)
    static engine::Event<const std::string&>& OnShowRequested() { return Statics().OnShowRequested; }
    static void Show(const std::string& objectId);

private:
    struct StaticState {
        engine::Event<const std::string&> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
