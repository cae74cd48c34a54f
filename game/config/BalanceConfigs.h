/*
 * Keeps one balance model and offers lookups over it for tasks, rewards and conditions. The model
 * is replaced as a whole, by FromJson or SetBalance. Tasks and rewards are handed out as shared
 * pointers and outlive such a replacement, while GetCondition gives a plain pointer that does not
 * keep its row alive.
 */
#pragma once
// The achievement balance asset "Configs/BalanceConfigs" and the queries the goals feature asks.
#include <memory>
#include <string>
#include <vector>

#include "game/config/BalanceModel.h"
#include "game/core/BaseSingletonProjectConfigs.h"

namespace game {

class BalanceConfigs : public BaseSingletonProjectConfigs<BalanceConfigs> {
public:
    static std::string TemplatePath() { return "Configs/BalanceConfigs"; }

    // Starts with an empty model so that queries made before a load find nothing instead of
    // reading through null.
    BalanceConfigs() : _balance(std::make_shared<BalanceModel>()) {}
    // Reads the balance and drops the rows the queries cannot use (logged).
    bool FromJson(const nlohmann::json& document, std::string& error) override;

    using TaskPtr = std::shared_ptr<AchievementTaskModel>;
    virtual std::vector<TaskPtr> GetRandomTasks(int count, EAchievementType type, bool onlyActives);
    virtual std::vector<TaskPtr> GetTasks(EAchievementType type, bool onlyActives);
    virtual std::vector<TaskPtr> GetTasks(EAchievementTaskItem item, EAchievementType type, bool onlyActives);
    // With byUID the id is compared with the row's uid, otherwise with its achievement id text,
    // which several rows may share.
    virtual TaskPtr GetAchievement(const std::string& achievementId, bool byUID, bool onlyActives);
    virtual int GetAchievementTaskLevel(EAchievementTaskItem item, const std::string& achievementUID);
    virtual std::shared_ptr<RewardModel> GetReward(const AchievementTaskModel& task, bool onlyActives);
    virtual std::shared_ptr<RewardModel> GetReward(const std::string& rewardId, bool byUID, bool onlyActives);
    virtual const MTaskConditionItem* GetCondition(const std::string& uid) const;

    BalanceModel& Balance() { return *_balance; }
    // The task and reward queries and Balance() read the model without a null check, so pass a
    // real one.
    void SetBalance(std::shared_ptr<BalanceModel> balance) { _balance = std::move(balance); }

private:
    template <class T>
    static std::shared_ptr<T> PickRandom(const std::vector<std::shared_ptr<T>>& items);

    std::shared_ptr<BalanceModel> _balance;
};

}  // namespace game
