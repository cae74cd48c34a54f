#pragma once
// Stand-in: the toast with which shops and advertising buttons report errors. For now it logs the
// message and raises OnShowRequested; the messages screen replaces it.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace game {

class UIMessagesScreen {
public:
    static engine::Event<const std::string&>& OnShowRequested() { return Statics().OnShowRequested; }
    static void ShowMessage(const std::string& text, bool withFade, std::function<void()> callback);

private:
    struct StaticState {
        engine::Event<const std::string&> OnShowRequested;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
};

}  // namespace game
