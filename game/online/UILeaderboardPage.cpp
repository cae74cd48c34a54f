#include "game/online/UILeaderboardPage.h"

#include "engine/core/Log.h"
#include "game/online/PlayFabController.h"

namespace game {

void UILeaderboardPage::InitializeLeaderboard() {
    engine::Log::Info("UILeaderboardPage -> InitializeLeaderboard -> the leaderboard service is '{0}'",
                      PlayFabController::isEnable() ? "on" : "off");
}

}  // namespace game
