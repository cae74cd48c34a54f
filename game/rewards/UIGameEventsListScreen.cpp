#include "game/rewards/UIGameEventsListScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIGameEventsListScreen::Show(bool animated, bool force) {
    engine::Log::Info("UIGameEventsListScreen -> Show -> animated = '{0}' force = '{1}'", animated, force);
    Statics().OnShowRequested.Invoke(animated, force);
}

}  // namespace game
