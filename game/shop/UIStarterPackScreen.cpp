#include "game/shop/UIStarterPackScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIStarterPackScreen::ShowPopup(bool animated, bool force) {
    engine::Log::Info("UIStarterPackScreen -> Show");
    Statics().OnShowRequested.Invoke(animated, force);
}

}  // namespace game
