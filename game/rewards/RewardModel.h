#pragma once
// A reward bundle: entries of inventory kinds with counts, under a uid and the reward id that tasks
// name. Read from the achievement balance through RewardsConverter; the entries are never written.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"
#include "game/rewards/EChestStyle.h"
#include "game/rewards/RewardItem.h"

namespace game {

class RewardModel {
public:
    RewardModel() = default;
    RewardModel(std::string uid, std::string rewardId, EChestStyle style);
    RewardModel(std::string uid, std::string rewardId, EChestStyle style,
                const std::vector<std::shared_ptr<RewardItem>>& items);
    RewardModel(std::string uid, std::string rewardId, EChestStyle style, const std::map<EInventoryItem, int>& items);

    const std::string& UID() const { return _uid; }
    const std::string& RewardId() const { return _rewardId; }
    bool Active() const { return _active; }
    EChestStyle Style() const { return _style; }
    void SetStyle(EChestStyle style) { _style = style; }
    void SetActive(bool active) { _active = active; }

    // Drops the entries whose count is 0 or less.
    void CheckData();
    // Sums another bundle's entries into this one by kind; its RealCoins (when above 0) stands for its coins.
    void AddRewardItems(const RewardModel& other);
    bool HaveInvemntoryItem(EInventoryItem kind) const;
    int GetRewardCount(EInventoryItem kind) const;

    std::vector<std::shared_ptr<RewardItem>> RewardItems;
    int32_t RealCoins = 0;

    static auto JsonFields() {
        using engine::JsonField;
        return std::tuple{
            JsonField("uid", &RewardModel::_uid),
            JsonField("id", &RewardModel::_rewardId),
            JsonField("active", &RewardModel::_active),
            JsonField("style", &RewardModel::_style),
            JsonField("RealCoins", &RewardModel::RealCoins),
        };
    }

private:
    std::string _uid;
    std::string _rewardId;
    bool _active = false;
    EChestStyle _style = EChestStyle::GOLD;
};

}  // namespace game
