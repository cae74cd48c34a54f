#include "game/screens/UIBackpackScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIBackpackScreen::Show(bool animated, bool force) {
    engine::Log::Info("UIBackpackScreen -> Show -> animated = '{0}' force = '{1}'", animated, force);
    Statics().OnShowRequested.Invoke(animated, force);
}

}  // namespace game
