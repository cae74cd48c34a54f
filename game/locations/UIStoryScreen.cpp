#include "game/locations/UIStoryScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIStoryScreen::Show(bool animated, bool force) {
    engine::Log::Info("UIStoryScreen -> Show -> animated = '{0}' force = '{1}'", animated, force);
    Statics().OnShowRequested.Invoke(animated, force);
}

}  // namespace game
