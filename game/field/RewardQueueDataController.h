#pragma once
// Field-object rewards of one game mode, waiting first in, first out until the player takes them
// onto the field one at a time. Currency rewards are usually credited at once instead.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/field/GameFieldDataController.h"
#include "game/rewards/ERewardsReason.h"

namespace game {

class GameConfigModel;
struct ObjectItemModel;
class RewardQueueSaveModel;

class RewardQueueDataController {
public:
    using CellPtr = GameFieldDataController::CellPtr;

    RewardQueueDataController() = default;
    RewardQueueDataController(const RewardQueueDataController&) = delete;
    RewardQueueDataController& operator=(const RewardQueueDataController&) = delete;

    engine::Event<> OnRewardQueueChanged;

    // `saveModel` may be null; saved ids are taken as they are.
    void Initialize(const RewardQueueSaveModel* saveModel, GameFieldDataController* store,
                    const GameConfigModel* gameConfigModel);

    std::deque<std::string>& ObjectRewardsQueue() { return _objectRewardsQueue; }
    const std::deque<std::string>& ObjectRewardsQueue() const { return _objectRewardsQueue; }

    void AddRewardObject(const std::string& rewardId, bool canObtainImmediate, ERewardsReason reason);
    void AddRewardObject(const ObjectItemModel* model, bool canObtainImmediate, ERewardsReason reason);
    void AddRewardObject(const std::string& rewardId, int count, bool canObtainImmediate, ERewardsReason reason);
    void AddRewardObject(const ObjectItemModel* model, int count, bool canObtainImmediate, ERewardsReason reason);
    // Credits `count` units of a currency row's kind; never queues.
    void AddCurrencyCount(const ObjectItemModel* model, int count, ERewardsReason reason);
    void AddRewardObjects(const std::vector<std::string>& rewardObjects);

    // Places the front of the queue on a random empty slot; `cell` is null on failure.
    bool TryPutRewardOnField(CellPtr& cell);

    void ResetSubscribers() { OnRewardQueueChanged.Clear(); }

private:
    const ObjectItemModel* FindRow(const std::string& id) const;

    std::deque<std::string> _objectRewardsQueue;
    const GameConfigModel* _gameConfigModel = nullptr;
    GameFieldDataController* _gameFieldDataController = nullptr;
};

}  // namespace game
