#pragma once
// A store pack: a catalogue item whose purchase grants a list of rewards, in catalogue order.
#include <memory>
#include <string>
#include <vector>

#include "game/rewards/RewardItem.h"
#include "game/shop/BaseShopItem.h"

namespace game {

class InappItem : public BaseShopItem {
public:
    InappItem() = default;
    InappItem(std::string productId, std::vector<std::shared_ptr<RewardItem>> rewards)
        : BaseShopItem(std::move(productId)), _rewards(std::move(rewards)) {}

    virtual const std::vector<std::shared_ptr<RewardItem>>& GetRewards() const { return _rewards; }

protected:
    std::vector<std::shared_ptr<RewardItem>> _rewards;
};

}  // namespace game
