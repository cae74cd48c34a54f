#pragma once
// A daily task or an achievement: counts one event of the app bus towards its current row's target,
// completes once and is claimed once. A task with a parameter counts only events whose data equals
// it (an integer of the same value, or the letter of a letters task). Counts saturate at the 32-bit
// range.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/config/AchievementTaskModel.h"
#include "game/core/EAppEvent.h"

namespace game {

class RewardModel;

class ITaskItem {
public:
    ITaskItem(std::shared_ptr<AchievementTaskModel> row, const RewardModel* bundle, EAppEvent action);
    virtual ~ITaskItem() = default;
    ITaskItem(const ITaskItem&) = delete;
    ITaskItem& operator=(const ITaskItem&) = delete;

    std::shared_ptr<AchievementTaskModel> Achievement;
    std::string RewardUID;
    engine::Event<ITaskItem*> onComplete;
    engine::Event<ITaskItem*> onClaim;
    EAppEvent Action = EAppEvent::None;

    virtual int CurrentCount() const { return _currentCount; }
    virtual void SetCurrentCount(int value) { _currentCount = value; }
    virtual bool IsComplete() const { return _isComplete; }
    // Turning true raises onComplete; any other write only stores.
    virtual void SetIsComplete(bool value);
    virtual bool IsWillComplete(int count) const;
    virtual float CurrentProgress() const;
    virtual bool IsCollect() const { return _isCollect; }
    // Turning true raises onClaim.
    virtual void SetIsCollect(bool value);
    virtual int SessionComplete() const { return _sessionComplete; }
    virtual void SetAchievement(std::shared_ptr<AchievementTaskModel> row);
    virtual void SetReward(const std::string& rewardUid) { RewardUID = rewardUid; }
    // With `isInit` the count and completion are stored without events.
    virtual void SetCount(int count, bool isInit);
    virtual void SetCollect(bool collect, bool isInit);
    virtual void SetSessionComplete(int session) { _sessionComplete = session; }
    virtual void CheckAction(EAppEvent action, const std::any& data);
    virtual bool CanIncrement(EAppEvent action, const std::any& data) const;
    virtual void IncCount(const std::any& data);
    virtual void IncCount(int count);
    virtual std::string GetName() const;
    virtual bool ForceComplete();

    EAchievementTaskItem AchievementId() const;
    const std::optional<std::any>& ParamData() const { return _paramData; }
    bool IsDailyTask() const;
    bool IsAchievementTask() const;
    void SetParam(std::any value) { _paramData = std::move(value); }
    // The row's target, 0 without a row.
    int Target() const;

    // a + b within the 32-bit range.
    static int SaturatingAdd(int a, int b);

protected:
    // The event's data equals the parameter: the same kind of value and the same value.
    bool ParamMatches(const std::any& data) const;
    bool ActionMatches(EAppEvent action, const std::any& data) const;

    std::optional<std::any> _paramData;
    int _currentCount = 0;
    bool _isComplete = false;
    bool _isCollect = false;
    int _sessionComplete = 0;
};

}  // namespace game
