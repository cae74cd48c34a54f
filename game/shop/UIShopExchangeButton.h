#pragma once
// An exchange button: trades one currency for another through the wallet. Without enough of the
// price it reports so and may open the shop popup; the reward is granted only after the price was
// taken, and a negative price is refused.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/rewards/EInventoryItem.h"
#include "game/rewards/ERewardsReason.h"
#include "game/shop/EExchangeItemId.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class UIShopExchangeButton : public engine::Component {
public:
    void Start() override { OnStarted(); }
    void OnEnable() override { OnEnabled(); }

    virtual void OnStarted();
    virtual void OnEnabled();
    void Init(EInventoryItem priceItem, int priceCount);
    void Init(EInventoryItem priceItem, int priceCount, EInventoryItem rewardItem, int rewardCount);
    virtual void OnClick();
    virtual void CallOnWatched() { OnWatched.Invoke(); }
    virtual void CallOnSuccess();
    virtual void CallOnNotEnoughtPrice() { OnNotEnoughtPrice.Invoke(); }

    EInventoryItem PriceItem() const { return _priceItem; }
    int PriceCount() const { return _priceCount; }
    EInventoryItem RewardItem() const { return _rewardItem; }
    int RewardCount() const { return _rewardCount; }

    ERewardsReason _rewardsReason = ERewardsReason::DEFAULT;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Transform> _buttonTransformForAnim;
    EExchangeItemId _exchangeItemId = EExchangeItemId::NONE;
    EInventoryItem _priceItem = EInventoryItem::NONE;
    int _priceCount = -1;
    engine::Ref<engine::Text> _priceCountText;
    EInventoryItem _rewardItem = EInventoryItem::NONE;
    int _rewardCount = -1;
    engine::Ref<engine::Text> _rewardCountText;
    bool _flyReward = false;
    int _flyRewardLevel = 0;
    engine::Ref<engine::RectTransform> _flyStartRect;
    bool _openShopOnNotEhoughPrice = true;
    std::string _section;

    engine::Event<> OnWatched;
    engine::Event<> OnSuccess;
    engine::Event<> OnNotEnoughtPrice;

protected:
    void OnNotEnoughPrice();
    // Takes the price: false (and nothing taken) when it cannot be paid. A price of 0 is free.
    bool TakePrice(const std::string& itemId);

private:
    bool _bound = false;
};

}  // namespace game
