#include "game/shop/UIStarterPackScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIStarterPackScreen::Show(bool animated, bool force) {
    engine::Log::Info("UIStarterPackScreen -> Show -> animated = '{0}' force = '{1}'", animated, force);
    Statics().OnShowRequested.Invoke(animated, force);
}

}  // namespace game
