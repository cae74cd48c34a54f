#include "game/screens/UIMessagesScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIMessagesScreen::ShowMessage(const std::string& text, bool /*withFade*/, std::function<void()> callback) {
    engine::Log::Info("UIMessagesScreen -> ShowMessage -> '{0}'", text);
    Statics().OnShowRequested.Invoke(text);
    if (callback) callback();
}

}  // namespace game
