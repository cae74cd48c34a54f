/*
 * Loads the achievement balance and answers queries over its tasks, rewards and conditions.
 * FromJson builds a new model, has it drop incomplete rows and only then puts it in place of the
 * old one. The task queries filter by activity, type, item or id and also ask
 * TaskConditionController whether a task is valid now, so the same call can answer differently
 * later. Where several rows match a single-row lookup of a task or reward, PickRandom draws one of
 * them.
 */
#include "game/config/BalanceConfigs.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonReader.h"
#include "game/core/CollectionExtensions.h"
#include "game/rewards/TaskConditionController.h"

namespace game {

bool BalanceConfigs::FromJson(const nlohmann::json& document, std::string& error) {
    // A bundle takes the first member of each kind in document order, which the parsed document
    // no longer keeps: read the asset's own text again when the document is that text.
    nlohmann::ordered_json ordered;
    // Set only when the asset's text parses to the same content as `document`. If the text is
    // absent, unreadable or different, as with a document from another source, it stays false and
    // the order has to come from the document itself.
    bool haveOrdered = false;
    if (auto text = engine::Runtime::Current().Assets().LoadText(TemplatePath())) {
        try {
            ordered = engine::JsonReader::Parse<nlohmann::ordered_json>(*text);
            haveOrdered = engine::JsonReader::Parse(*text) == document;
        } catch (const std::exception&) {
        }
    }
    // The dump lists members in the order the parsed document holds them, which is sorted by name,
    // so "first of each kind" then means first by name.
    if (!haveOrdered) ordered = engine::JsonReader::Parse<nlohmann::ordered_json>(document.dump());
    auto balance = std::make_shared<BalanceModel>();
    // A failed read returns before the swap below, so the balance loaded earlier stays in use.
    if (!balance->FromJson(ordered, error)) return false;
    // Sizes are taken before CheckData so that the differences give the number of rows dropped for
    // the warning.
    size_t tasks = balance->Tasks.size(), rewards = balance->Rewards.size(), conditions = balance->Conditions.size();
    balance->CheckData();
    if (tasks != balance->Tasks.size() || rewards != balance->Rewards.size() || conditions != balance->Conditions.size())
        engine::Log::Warning("BalanceConfigs -> FromJson -> incomplete rows dropped: tasks '{0}', rewards '{1}', conditions '{2}'",
                             tasks - balance->Tasks.size(), rewards - balance->Rewards.size(),
                             conditions - balance->Conditions.size());
    _balance = std::move(balance);
    return true;
}

template <class T>
std::shared_ptr<T> BalanceConfigs::PickRandom(const std::vector<std::shared_ptr<T>>& items) {
    // The draw needs at least one item, so an empty list answers null, which callers get as
    // "nothing matches".
    if (items.empty()) return nullptr;
    return items[engine::Runtime::Current().Rand().Range(0, static_cast<int>(items.size()))];
}

std::vector<BalanceConfigs::TaskPtr> BalanceConfigs::GetRandomTasks(int count, EAchievementType type, bool onlyActives) {
    // Shuffles a copy of the pointers. The balance keeps its own row order, which
    // GetAchievementTaskLevel depends on.
    std::vector<TaskPtr> shuffled = _balance->Tasks;
    CollectionExtensions::Shuffle(shuffled);
    std::vector<TaskPtr> taken;
    std::vector<std::string> groups;
    // Each pass takes the first shuffled task that fits and whose group is not yet used, so the
    // result may be shorter than `count`. With groups A, A, B and count 3, two passes take one A
    // and the B, and the third finds nothing. Tasks with an empty group id share one group.
    for (int i = 0; i < count; ++i) {
        for (auto& t : shuffled) {
            if (!t || (onlyActives && !t->Active()) || t->Type() != type) continue;
            if (std::find(taken.begin(), taken.end(), t) != taken.end()) continue;
            if (std::find(groups.begin(), groups.end(), t->GroupId()) != groups.end()) continue;
            if (!TaskConditionController::IsValid(t.get())) continue;
            taken.push_back(t);
            groups.push_back(t->GroupId());
            break;
        }
    }
    return taken;
}

std::vector<BalanceConfigs::TaskPtr> BalanceConfigs::GetTasks(EAchievementType type, bool onlyActives) {
    std::vector<TaskPtr> out;
    for (auto& t : _balance->Tasks)
        if (t && (!onlyActives || t->Active()) && t->Type() == type && TaskConditionController::IsValid(t.get()))
            out.push_back(t);
    return out;
}

std::vector<BalanceConfigs::TaskPtr> BalanceConfigs::GetTasks(EAchievementTaskItem item, EAchievementType type,
                                                              bool onlyActives) {
    std::vector<TaskPtr> out;
    for (auto& t : _balance->Tasks)
        if (t && t->Type() == type && (!onlyActives || t->Active()) && t->AchievementId() == item &&
            TaskConditionController::IsValid(t.get()))
            out.push_back(t);
    return out;
}

BalanceConfigs::TaskPtr BalanceConfigs::GetAchievement(const std::string& achievementId, bool byUID, bool onlyActives) {
    if (achievementId.empty()) return nullptr;
    std::vector<TaskPtr> matches;
    for (auto& t : _balance->Tasks) {
        if (!t || (onlyActives && !t->Active())) continue;
        if ((byUID ? t->UID() : t->AchievementIdText()) != achievementId) continue;
        if (TaskConditionController::IsValid(t.get())) matches.push_back(t);
    }
    return PickRandom(matches);
}

// The level is the zero-based place among the achievement rows of this item, in balance order.
// Inactive rows count, but rows whose condition is not valid now are left out: of a, b, c with b
// invalid, c is level 1. An unknown uid gives -1.
int BalanceConfigs::GetAchievementTaskLevel(EAchievementTaskItem item, const std::string& achievementUID) {
    auto tasks = GetTasks(item, EAchievementType::achievement, false);
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i]->UID() == achievementUID) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<RewardModel> BalanceConfigs::GetReward(const AchievementTaskModel& task, bool onlyActives) {
    std::vector<std::shared_ptr<RewardModel>> matches;
    for (auto& r : _balance->Rewards)
        if (r && (!onlyActives || r->Active()) && r->RewardId() == task.RewardId()) matches.push_back(r);
    return PickRandom(matches);
}

std::shared_ptr<RewardModel> BalanceConfigs::GetReward(const std::string& rewardId, bool byUID, bool onlyActives) {
    if (rewardId.empty()) return nullptr;
    std::vector<std::shared_ptr<RewardModel>> matches;
    for (auto& r : _balance->Rewards)
        if (r && (!onlyActives || r->Active()) && (byUID ? r->UID() : r->RewardId()) == rewardId) matches.push_back(r);
    return PickRandom(matches);
}

// The pointer belongs to the balance and is good only while that balance is kept alive.
const MTaskConditionItem* BalanceConfigs::GetCondition(const std::string& uid) const {
    if (!_balance) return nullptr;
    for (auto& c : _balance->Conditions)
        if (c && c->UID == uid) return c.get();
    return nullptr;
}

}  // namespace game
