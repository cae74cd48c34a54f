/*
 * Finds the reward bundle a leaderboard week earns and pays it out. A claim mark stored under the
 * week's version gates both steps: the lookup goes from position and score to a reward id and on
 * to a bundle, and the grant takes that bundle. The lookup sets no mark itself.
 */
#include "game/online/LeaderboardRewardClaim.h"

#include <string>

#include "engine/core/Log.h"
#include "game/config/BalanceConfigs.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/online/PlayFabController.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/RewardsController.h"

namespace game {

bool LeaderboardRewardClaim::IsClaimed(int version) {
    return PrefsManager::GetBool(EPrefsKey::leaderboard_claim_reward, std::to_string(version), false);
}

std::shared_ptr<RewardModel> LeaderboardRewardClaim::CheckRewardItem(const std::optional<LeaderboardItemData>& row) {
    // No previous-week row: no reward (never a read of a missing row).
    if (!row) return nullptr;
    return CheckRewardItem(row->Position, row->Score, row->Version);
}

std::shared_ptr<RewardModel> LeaderboardRewardClaim::CheckRewardItem(int position, int score, int version) {
    if (IsClaimed(version)) return nullptr;
    auto id = PlayFabController::GetLeaderboardReward(position, score);
    // Having no reward id is an ordinary outcome and stays silent; an id without a bundle is
    // logged below.
    if (!id || id->empty()) return nullptr;
    auto* balance = BalanceConfigs::Instance();
    auto bundle = balance ? balance->GetReward(*id, false, true) : nullptr;
    if (!bundle) engine::Log::Warning("LeaderboardRewardClaim -> CheckRewardItem -> no reward bundle '{0}'", *id);
    return bundle;
}

bool LeaderboardRewardClaim::TryAddReward(RewardModel* bundle, int version, bool update) {
    // Checked again, since the week may have been claimed after the lookup.
    if (!bundle || IsClaimed(version)) return false;
    PrefsTransactionScope grant;
    // Marked inside the scope, so the rollback below takes the mark back and the week stays
    // claimable.
    PrefsManager::SetBool(EPrefsKey::leaderboard_claim_reward, std::to_string(version), true, false, true);
    auto totals = RewardsController::AddReward(bundle, ERewardsReason::GAME_LEADERBOARD_REWARD, update, false, true);
    if (!totals || totals->empty()) {
        grant.Rollback();
        engine::Log::Warning("LeaderboardRewardClaim -> TryAddReward -> the reward of week '{0}' could not be granted",
                             version);
        return false;
    }
    return grant.Commit();
}

}  // namespace game
