#pragma once
// A store pack: a product whose purchase grants a list of rewards, in catalogue order.
#include <memory>
#include <vector>

#include "game/rewards/RewardItem.h"
#include "game/shop/BaseInappItem.h"
#include "game/shop/InappItemModel.h"

namespace game {

class InappItem : public BaseInappItem<InappItemModel> {
public:
    InappItem() = default;

    void SetInappItemInfo(EInAppPurchaseItem itemId, const InappItemModel& model, bool withProductIds) override;
    virtual const std::vector<std::shared_ptr<RewardItem>>& GetRewards() const { return _rewards; }

protected:
    std::vector<std::shared_ptr<RewardItem>> _rewards;
};

}  // namespace game
