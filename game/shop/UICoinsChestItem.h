#pragma once
// One chest offer of the chest page: its price in coins, its title and the closed chest; a click
// asks the page to sell it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/rewards/EChestStyle.h"
#include "game/shop/CoinsChestModel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ChestController;
class RewardModel;

class UICoinsChestItem : public engine::Component {
public:
    using Action = std::function<void()>;

    void Awake() override { OnCreated(); }
    virtual void OnCreated();
    virtual void OnButtonClick() { onClick.Invoke(this); }
    virtual void OnInfoButtonClick();
    // No chest has information to show today: empty.
    virtual std::map<std::string, std::string> GetInfoData(EChestStyle style);
    virtual void Initialize(const std::string& id, const CoinsChestModel& entry);
    // The button is interactable when `coins` reach the price.
    virtual void CheckAvailable(int coins);
    virtual void SetPrice(const CoinsChestModel& entry);
    virtual void SetTitle(const CoinsChestModel& entry);
    virtual void SetRewards(std::shared_ptr<RewardModel> bundle);
    virtual void SetStateAnimator(bool state);
    // The chest-open presentation with the bundle; nothing without one.
    virtual void OpenChest(Action openCallback, Action finishCallback);

    const CoinsChestModel& ChestItem() const { return _chestItem; }
    const std::shared_ptr<RewardModel>& RewardItem() const { return _rewardItem; }

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Button> _infoButton;
    std::vector<engine::Ref<engine::Text>> _coinsPriceTexts;
    engine::Ref<engine::Text> _titleChestText;
    engine::Ref<ChestController> _chestController;
    engine::Event<UICoinsChestItem*> onClick;

private:
    CoinsChestModel _chestItem;
    std::shared_ptr<RewardModel> _rewardItem;
    bool _opening = false;
    bool _state = false;
    bool _bound = false;
};

}  // namespace game
