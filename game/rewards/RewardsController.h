#pragma once
// The one way anything is given to the player: each kind goes to the wallet, the inventory, or is
// refused. Stateless apart from its subscription to the store wrapper's purchases.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/rewards/EInventoryItem.h"
#include "game/rewards/ERewardsReason.h"

namespace game {

class RewardModel;
struct InAppResponse;

class RewardsController {
public:
    // Per-kind totals in the order the kinds were first kept.
    using RewardTotals = std::vector<std::pair<EInventoryItem, int>>;

    // Subscribes the purchase handler once, however often it is called.
    static void Initialize();

    // `count` is set to 0 when the kind cannot be granted; `itemId` reaches the wallet with coins
    // and gems only.
    static bool AddReward(EInventoryItem kind, int& count, bool updateCoins, ERewardsReason reason,
                          const std::string& itemId);
    // Grants (when `applyReward`) or only totals the bundle's entries; nothing for a missing or
    // empty bundle. `checkLow` has no effect.
    static std::optional<RewardTotals> AddReward(RewardModel* bundle, ERewardsReason reason, bool updateCoins,
                                                 bool checkLow, bool applyReward);
    // True when at least one entry above 0 was granted.
    static bool AddRewards(const std::map<EInventoryItem, int>& rewards, bool updateCoins, ERewardsReason reason);

    static void OnPurchaseSucceed(const InAppResponse& response);
};

}  // namespace game
