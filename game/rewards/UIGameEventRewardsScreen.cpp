#include "game/rewards/UIGameEventRewardsScreen.h"

#include "engine/core/Log.h"

namespace game {

void UIGameEventRewardsScreen::Show(bool canClose, bool animated, bool force) {
    engine::Log::Info("UIGameEventRewardsScreen -> Show -> canClose = '{0}'", canClose);
    Statics().OnShowRequested.Invoke(canClose, animated, force);
}

}  // namespace game
