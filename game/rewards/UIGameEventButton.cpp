#include "game/rewards/UIGameEventButton.h"

#include "engine/core/Log.h"

namespace game {

void UIGameEventButton::TryShowGameEventButton() {
    ++_checks;
    engine::Log::Info("UIGameEventButton -> TryShowGameEventButton");
    OnShowRequested.Invoke();
}

}  // namespace game
