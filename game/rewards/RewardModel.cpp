/*
 * Builds reward bundles and merges, filters and searches their entries. Entries are shared
 * pointers that may be null, so the methods skip nulls, and a changed count replaces the pointer
 * instead of editing an entry another bundle may hold. Lookups by kind stop at the first match, so
 * a kind listed twice answers with its first count.
 */
#include "game/rewards/RewardModel.h"

namespace game {

RewardModel::RewardModel(std::string uid, std::string rewardId, EChestStyle style)
    : _uid(std::move(uid)), _rewardId(std::move(rewardId)), _style(style) {}

RewardModel::RewardModel(std::string uid, std::string rewardId, EChestStyle style,
                         const std::vector<std::shared_ptr<RewardItem>>& items)
    : RewardModel(std::move(uid), std::move(rewardId), style) {
    // Copies the pointers, not the entries, so both lists share the same RewardItem objects.
    RewardItems = items;
}

RewardModel::RewardModel(std::string uid, std::string rewardId, EChestStyle style,
                         const std::map<EInventoryItem, int>& items)
    : RewardModel(std::move(uid), std::move(rewardId), style) {
    // Counts of 0 or less are kept here until CheckData runs.
    for (auto& [kind, count] : items) RewardItems.push_back(std::make_shared<RewardItem>(kind, count));
}

// Null entries are dropped too, and the order of the rest is kept.
void RewardModel::CheckData() {
    std::vector<std::shared_ptr<RewardItem>> kept;
    for (auto& item : RewardItems)
        if (item && item->EntityCount() > 0) kept.push_back(item);
    RewardItems = std::move(kept);
}

void RewardModel::AddRewardItems(const RewardModel& other) {
    for (auto& item : other.RewardItems) {
        if (!item) continue;
        int count = item->EntityCount();
        // With a coin entry of 10 and RealCoins of 25, 25 is added.
        if (item->EntityType() == EInventoryItem::COINS && other.RealCoins > 0) count = other.RealCoins;
        bool merged = false;
        for (auto& mine : RewardItems) {
            if (mine && mine->EntityType() == item->EntityType()) {
                mine = std::make_shared<RewardItem>(item->EntityType(), SaturatedAdd(mine->EntityCount(), count));
                merged = true;
                break;
            }
        }
        if (!merged) RewardItems.push_back(std::make_shared<RewardItem>(item->EntityType(), count));
    }
}

bool RewardModel::HaveInvemntoryItem(EInventoryItem kind) const {
    for (auto& item : RewardItems)
        if (item && item->EntityType() == kind) return true;
    return false;
}

int RewardModel::GetRewardCount(EInventoryItem kind) const {
    for (auto& item : RewardItems)
        if (item && item->EntityType() == kind) return item->EntityCount();
    return 0;
}

}  // namespace game
