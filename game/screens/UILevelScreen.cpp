#include "game/screens/UILevelScreen.h"

#include "engine/core/Log.h"

namespace game {

void UILevelScreen::Show(bool animated, bool force) {
    engine::Log::Info("UILevelScreen -> Show -> animated = '{0}', force = '{1}'", animated, force);
    Statics().OnShowRequested.Invoke(animated, force);
}

}  // namespace game
