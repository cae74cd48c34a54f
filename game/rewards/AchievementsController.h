#pragma once
// The goals besides quests: a set of up to six daily tasks drawn afresh every day (it expires at
// 04:00 local on the day after the draw) and a ladder of achievements, one task per kind, whose
// levels follow one another. Both count events of the app bus, complete at their targets and are
// claimed on the goals popup, which opens the claimed bundle in the chest popup; the controller
// grants nothing itself. Nothing runs until the stored switch `activate_achievements` reads true
// (never on a weak device); the first such read loads or draws the lists and starts counting.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/core/EAppEvent.h"
#include "game/rewards/AchievementTaskItem.h"
#include "game/rewards/DailyTaskItem.h"
#include "game/rewards/EAchievementTaskType.h"

namespace game {

class AchievementTaskModel;
class RewardModel;

class AchievementsController : public CreatedComponentSingleton<AchievementsController> {
public:
    static constexpr int CountDailyTasks = 6;
    // The hour of the next local day at which a daily set expires.
    static constexpr int DailyExpiryHour = 4;

    engine::Event<ITaskItem*> onComplete;
    engine::Event<ITaskItem*> onClaim;

    // The switch; its first true read initialises the controller.
    bool IsEnableAchievements();
    // The live lists (the goals popup may reorder them in place).
    std::vector<std::shared_ptr<DailyTaskItem>>& GetDailyTasks() { return _dailyTasks; }
    std::vector<std::shared_ptr<AchievementTaskItem>>& GetAchievementTasks() { return _achievementTasks; }
    bool HasReward() const;
    bool HasRewardForAchievment() const;
    int CountRewards() const;

    engine::DateTime ExpirationDailyTasksDate = engine::DateTime::MinValue();
    bool CompletedAllDaily = false;

    void Initialize();
    // Developer actions.
    void ResetDailyTasks();
    void CompleteNextDailyTask();
    void ResetAchievementsTasks(bool createNew);
    void CompleteNextAchievementTask();

    virtual void SaveDailyTasks();
    virtual void SaveAchievementsTasks();
    virtual void CheckCompletedAllDaily();
    virtual void OnTaskComplete(ITaskItem* task);
    virtual void OnTaskCollect(ITaskItem* task);
    virtual void LoadDailyTasks();
    virtual void LoadAchievementsTasks();
    virtual void CreateAchievementsTasks();
    virtual void CreateNewDailyTasks();
    virtual std::vector<std::shared_ptr<DailyTaskItem>> InitializeNewDailyTasks(int count);
    virtual EAchievementTaskType GetTaskType(const AchievementTaskModel& row) const;
    virtual EAppEvent GetTaskAction(const AchievementTaskModel& row) const;
    // A task of class T for the row, its bundle and its event; nothing when the row's kind and
    // family give another class.
    template <class T>
    std::shared_ptr<T> CreateTask(std::shared_ptr<AchievementTaskModel> row, const RewardModel* bundle,
                                  EAppEvent action);
    template <class T>
    std::shared_ptr<T> CreateTask(std::shared_ptr<AchievementTaskModel> row, const RewardModel* bundle);
    // From a saved record (ids are UIDs when `byUID`); a negative count reads 0.
    template <class T>
    std::shared_ptr<T> CreateTask(const std::string& achievementId, const std::string& rewardId, int currentCount,
                                  bool isCollect, int sessionComplete, bool byUID);
    virtual void OnHappenedActionHandler(EAppEvent action, const std::any& data);
    virtual void CheckExpirationDailyTasks();

    // The counted event of a task kind; None for a kind no event counts.
    static EAppEvent ActionOf(EAchievementTaskItem kind);
    // 04:00 local on the day after `drawn`.
    static engine::DateTime ExpiryAfter(const engine::DateTime& drawn);

    void OnWake() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;

private:
    void Subscribe(ITaskItem& task);
    void ClearData();
    std::shared_ptr<ITaskItem> MakeTaskOfKind(std::shared_ptr<AchievementTaskModel> row, const RewardModel* bundle,
                                              EAppEvent action);

    std::vector<std::shared_ptr<DailyTaskItem>> _dailyTasks;
    std::vector<std::shared_ptr<AchievementTaskItem>> _achievementTasks;
    bool _isEnableAchievements = false;
};

}  // namespace game
