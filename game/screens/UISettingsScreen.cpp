#include "game/screens/UISettingsScreen.h"

#include "engine/core/Log.h"

namespace game {

void UISettingsScreen::Show(bool animated, bool force) {
    engine::Log::Info("UISettingsScreen -> Show -> animated = '{0}' force = '{1}'", animated, force);
    Statics().OnShowRequested.Invoke(animated, force);
}

}  // namespace game
