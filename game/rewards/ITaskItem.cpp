/*
 * Counts matching app events towards a task's target and signals completion and claim. CheckAction
 * is the way in: CanIncrement tests the state, the event and its parameter, IncCount adds one, and
 * SetCount stores the sum and lets SetIsComplete raise onComplete. The `isInit` paths write the
 * fields directly, so restoring a state signals nothing.
 */
#include "game/rewards/ITaskItem.h"

#include <limits>

#include "engine/core/EnumNames.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/LocalizationManager.h"
#include "game/rewards/RewardModel.h"

namespace game {

namespace {

// The kinds that count only events carrying one integer.
std::optional<int> ParameterOf(EAchievementTaskItem kind) {
    switch (kind) {
        case EAchievementTaskItem::n_levels_no_mistake: return 0;
        case EAchievementTaskItem::collect_n_2_combo: return 2;
        case EAchievementTaskItem::collect_n_3_combo: return 3;
        case EAchievementTaskItem::collect_n_4_combo: return 4;
        case EAchievementTaskItem::location_complete_1001: return 1001;
        case EAchievementTaskItem::location_complete_1002: return 1002;
        default: return std::nullopt;
    }
}

}  // namespace

ITaskItem::ITaskItem(std::shared_ptr<AchievementTaskModel> row, const RewardModel* bundle, EAppEvent action)
    : Achievement(std::move(row)), Action(action) {
    if (bundle) RewardUID = bundle->UID();
    // Reads the member because `row` was moved from in the initialiser list. A kind unknown to
    // ParameterOf leaves _paramData unset, and the task then accepts any data.
    if (Achievement)
        if (auto p = ParameterOf(Achievement->AchievementId())) _paramData = std::any(*p);
}

int ITaskItem::SaturatingAdd(int a, int b) {
    // Added in 64 bits because int overflow is undefined: 2147483647 + 1 is 2147483648 here and is
    // cut to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void ITaskItem::SetIsComplete(bool value) {
    const bool was = _isComplete;
    // Stored before the event goes out, so a listener that asks IsComplete sees the new value.
    _isComplete = value;
    if (!was && value) onComplete.Invoke(this);
}

bool ITaskItem::IsWillComplete(int count) const { return Achievement && count >= Achievement->Count(); }

float ITaskItem::CurrentProgress() const {
    if (IsComplete()) return 1.f;
    const int target = Target();
    // Avoids dividing by a target of 0; otherwise a count of 3 towards 4 gives 0.75.
    if (target <= 0) return 0.f;
    return static_cast<float>(static_cast<double>(_currentCount) / static_cast<double>(target));
}

void ITaskItem::SetIsCollect(bool value) {
    const bool was = _isCollect;
    _isCollect = value;
    if (!was && value) onClaim.Invoke(this);
}

void ITaskItem::SetAchievement(std::shared_ptr<AchievementTaskModel> row) {
    Achievement = std::move(row);
    // Clearing the flag directly makes the kept count be judged afresh: with a count of 5, a new
    // row of 5 raises onComplete even if the old row was complete, and a row of 10 leaves the task
    // open.
    _isComplete = false;
    SetIsComplete(IsWillComplete(_currentCount));
}

void ITaskItem::SetCount(int count, bool isInit) {
    if (isInit) {
        _currentCount = count;
        _isComplete = IsWillComplete(count);
        return;
    }
    // The count goes in before completion is judged, so onComplete listeners read the new count.
    SetCurrentCount(count);
    SetIsComplete(IsWillComplete(count));
}

void ITaskItem::SetCollect(bool collect, bool isInit) {
    if (isInit) {
        _isCollect = collect;
        return;
    }
    SetIsCollect(collect);
}

void ITaskItem::CheckAction(EAppEvent action, const std::any& data) {
    if (CanIncrement(action, data)) IncCount(data);
}

bool ITaskItem::ParamMatches(const std::any& data) const {
    if (!_paramData) return true;
    const std::any& param = *_paramData;
    if (const int* p = std::any_cast<int>(&param)) {
        // any_cast on a pointer gives null for another type, so the letter 'A' does not match the
        // integer 65, and empty data matches neither.
        const int* d = std::any_cast<int>(&data);
        return d && *d == *p;
    }
    if (const char* p = std::any_cast<char>(&param)) {
        const char* d = std::any_cast<char>(&data);
        return d && *d == *p;
    }
    return false;
}

bool ITaskItem::ActionMatches(EAppEvent action, const std::any& data) const {
    return action == Action && ParamMatches(data);
}

bool ITaskItem::CanIncrement(EAppEvent action, const std::any& data) const {
    if (IsComplete() || IsCollect()) return false;
    return ActionMatches(action, data);
}

// The literal picks the int overload, as an exact match beats a conversion to std::any; passing a
// std::any here would call this method again without end.
void ITaskItem::IncCount(const std::any&) { IncCount(1); }

void ITaskItem::IncCount(int count) { SetCount(SaturatingAdd(_currentCount, count), false); }

std::string ITaskItem::GetName() const {
    if (!Achievement) return {};
    return LocalizationManager::GetLocalization(Achievement->AchievementIdText(), ELocalizationGroup::Tasks,
                                                {{"COUNT", std::to_string(Target())}});
}

bool ITaskItem::ForceComplete() {
    if (IsComplete()) return false;
    // Target() is never below the row's Count, so with a row this passes IsWillComplete and
    // completes by the usual path, event included.
    SetCount(Target(), false);
    return true;
}

EAchievementTaskItem ITaskItem::AchievementId() const {
    return Achievement ? Achievement->AchievementId() : EAchievementTaskItem::none;
}

bool ITaskItem::IsDailyTask() const { return Achievement && Achievement->Type() == EAchievementType::daily; }

bool ITaskItem::IsAchievementTask() const {
    return Achievement && Achievement->Type() == EAchievementType::achievement;
}

int ITaskItem::Target() const { return Achievement ? std::max(0, Achievement->Count()) : 0; }

}  // namespace game
