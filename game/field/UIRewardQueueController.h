#pragma once
// The reward-queue button of the field screen: the icon of the queue's front object, shown while
// the queue holds one. A tap puts that object on the field and flies its picture to the object's
// cell. Rewards announced before they enter the queue fly into the button (currency rewards fly to
// the top bar's counters instead).
#include <string>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace game {

class GameConfigModel;
class RewardQueueDataController;
struct ObjectItemModel;
class UITutorFinger;

class UIRewardQueueController : public engine::Component {
public:
    UIRewardQueueController() = default;
    ~UIRewardQueueController() override;

    // Scene references (set by Build or the screen's scene).
    engine::Ref<engine::GameObject> _rewardItemSceneObject;
    engine::Ref<engine::Image> _rewardItemImage;
    engine::Ref<engine::Image> _flyRewardItemImage;
    engine::Ref<engine::Button> _rewardItemButton;
    std::vector<engine::Ref<engine::Image>> _flyRewardsToQueue;
    engine::Ref<UITutorFinger> _uiTutorFinger;

    void Start() override;
    void OnDestroy() override;

    void OnRewardItemClicked();
    // Reward i flies from positions[i]; ids the objects table lacks are skipped.
    void SentRewardsToQueue(const std::vector<std::string>& rewards, const std::vector<engine::Vector3>& positions);
    void SentRewardToQueue(const std::string& reward, engine::Vector3 position);
    void ResetFlyingRewards();
    void CheckTutorStep();

    // Read-only state for tests and tools.
    bool ShouldDelay() const { return _shouldDelay; }
    const std::string& ClickedObject() const { return _clickedObject; }
    bool FlyOutRunning() const;
    bool ButtonShown() const;

    // The round button with its icon, the fly-out picture, the fly-in pictures and the finger.
    static UIRewardQueueController* Build(engine::GameObject* parent);

private:
    void RewardQueueDataControllerOnRewardQueueChenged();
    void UpdateButton();
    const ObjectItemModel* FindRow(const std::string& id) const;
    void FlyCurrencyToTopBar(const ObjectItemModel& row, engine::Vector3 position);
    void FlyRewardToQueue(const ObjectItemModel& row, engine::Vector3 position, size_t pictureIndex);

    engine::Ref<engine::Transform> _rewardItemTransform;
    engine::Ref<engine::Transform> _flyRewardItemTtransform;
    bool _shouldDelay = false;
    std::string _clickedObject;
    engine::Sequence _flySequence;
    std::vector<engine::Sequence> _flyInSequences;
    // The queue followed since start; null when there was no game data.
    RewardQueueDataController* _queue = nullptr;
    const GameConfigModel* _gameConfigModel = nullptr;
};

}  // namespace game
