#include "game/screens/UIObjectsChainScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIObjectsChainScreen::Show(const std::string& objectId) {
    engine::Log::Info("UIObjectsChainScreen -> Show -> objectId = '{0}'", objectId);
    Statics().OnShowRequested.Invoke(objectId);
}

}  // namespace game
