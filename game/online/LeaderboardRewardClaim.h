#pragma once
// Last week's leaderboard reward, as the leaderboard popup pays it: the bundle a row earns (none
// without a row, for a claimed week or below the table) and its grant, which commits with the
// week's claim mark in one prefs transaction, so after a kill it is paid once or not at all.
#include <memory>
#include <optional>

#include "game/online/LeaderboardItemData.h"

namespace game {

class RewardModel;

class LeaderboardRewardClaim {
public:
    // The bundle the previous week's `row` earns, when it is not claimed yet.
    static std::shared_ptr<RewardModel> CheckRewardItem(const std::optional<LeaderboardItemData>& row);
    static std::shared_ptr<RewardModel> CheckRewardItem(int position, int score, int version);
    static bool IsClaimed(int version);
    // Grants `bundle` and marks week `version` claimed, together; false (and nothing kept) when the
    // grant fails or the week was claimed already.
    static bool TryAddReward(RewardModel* bundle, int version, bool update);
};

}  // namespace game
