/*
 * Keeps two task lists, daily ones redrawn when they expire and achievements that climb from level
 * to level, and feeds both with app events. IsEnableAchievements switches the feature on and runs
 * Initialize, which restores the saved lists, fills the gaps and joins the event bus. Subscribe
 * routes a task's own signals back to OnTaskComplete and OnTaskCollect, which log, save and pass
 * them on. The event handler does not save plain counting; a pause or the controller's end does.
 * The CreateTask overloads build on one another, so restored and new tasks pass the same checks.
 */
#include "game/rewards/AchievementsController.h"

#include <algorithm>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/AchievementTaskModel.h"
#include "game/config/BalanceConfigs.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/AppDataManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/AchievementCountTaskItem.h"
#include "game/rewards/AchievementTasksSaveModel.h"
#include "game/rewards/DailyCountTaskItem.h"
#include "game/rewards/DailyLettersCollectTaskItem.h"
#include "game/rewards/DailyTasksSaveModel.h"
#include "game/rewards/RewardModel.h"

namespace game {

namespace {

// MakeTaskOfKind and GetTaskType both decide by this list. A kind on it gets a count task, which
// for achievements adds the amount the event carries; a kind left off it gets the plain task.
bool IsCountKind(EAchievementTaskItem kind) {
    return kind == EAchievementTaskItem::buy_n_coins || kind == EAchievementTaskItem::spend_n_coins ||
           kind == EAchievementTaskItem::leaderboard_score;
}

engine::DateTime LocalNow() {
    engine::DateTime now = engine::Runtime::Current().Clock().NowLocal();
    // ExpiryAfter marks its result Local as well, so the expiry check compares two times of the
    // same kind.
    now.kind = engine::DateTimeKind::Local;
    return now;
}

std::string KindName(const ITaskItem* task) {
    return task ? engine::EnumToString(task->AchievementId()) : std::string("none");
}

}  // namespace

// Names the event that drives each kind. Kinds that fall through to None get no task, because
// CreateTask refuses a row without an action.
EAppEvent AchievementsController::ActionOf(EAchievementTaskItem kind) {
    switch (kind) {
        case EAchievementTaskItem::buy_coins:
        case EAchievementTaskItem::buy_n_coins: return EAppEvent::BuyCoins;
        case EAchievementTaskItem::spend_n_coins: return EAppEvent::SpendCoins;
        case EAchievementTaskItem::finish_n_levels: return EAppEvent::LevelRewarded;
        case EAchievementTaskItem::n_levels_no_mistake: return EAppEvent::LevelEnd;
        case EAchievementTaskItem::finish_n_locations:
        case EAchievementTaskItem::location_complete_1001:
        case EAchievementTaskItem::location_complete_1002: return EAppEvent::LocationFinish;
        case EAchievementTaskItem::make_n_grades: return EAppEvent::LocationUpgrade;
        case EAchievementTaskItem::spin_n_wheels: return EAppEvent::RewardWheelSpin;
        case EAchievementTaskItem::complete_n_all_daily: return EAppEvent::DailyCompleteAll;
        case EAchievementTaskItem::open_game_in_n_days: return EAppEvent::OpenGameInNewDay;
        case EAchievementTaskItem::leaderboard_score: return EAppEvent::Leaderboard_AddScore;
        case EAchievementTaskItem::ads_rewarded_show: return EAppEvent::Ads_Rewarded_Shown;
        default: return EAppEvent::None;
    }
}

// The expiry falls on the day after the draw, at DailyExpiryHour, whatever the time of the draw:
// tasks drawn on 5 March at 08:00 or at 23:50 both end on 6 March. A draw at 00:10 on 6 March
// lasts until 7 March.
engine::DateTime AchievementsController::ExpiryAfter(const engine::DateTime& drawn) {
    engine::DateTime expiry = drawn.Date().AddDays(1).AddHours(DailyExpiryHour);
    expiry.kind = engine::DateTimeKind::Local;
    return expiry;
}

void AchievementsController::OnWake() {
    CreatedComponentSingleton::OnWake();
    // A second copy of the component must not be kept across scenes, so it stops here.
    if (!IsInstance()) return;
    SetDontDestroy();
}

// Stops listening first, then writes both lists a last time. After ClearData the lists are empty
// and the save methods skip them, so cleared progress is not written back.
void AchievementsController::OnDestroyed() {
    CreatedComponentSingleton::OnDestroyed();
    AppEventsController::RemoveListener(this);
    if (_isEnableAchievements) {
        SaveDailyTasks();
        SaveAchievementsTasks();
    }
}

// A mobile system may end a paused app without further notice, so the counts gathered since the
// last save are written now.
void AchievementsController::OnApplicationPause(bool paused) {
    if (!paused || !_isEnableAchievements) return;
    SaveDailyTasks();
    SaveAchievementsTasks();
}

// More than a query: the first call that finds the setting on and the device strong enough also
// starts the feature. Until then each call checks again, so a setting that arrives late still
// takes effect.
bool AchievementsController::IsEnableAchievements() {
    if (!_isEnableAchievements && !AppDataManager::IsWeakDevice() &&
        PrefsManager::GetBool(EPrefsKey::activate_achievements, false)) {
        PrefsManager::SetBool(EPrefsKey::activate_achievements, true, false, true);
        // Must be set before Initialize, which returns at once while the flag is off.
        _isEnableAchievements = true;
        Initialize();
    }
    return _isEnableAchievements;
}

bool AchievementsController::HasReward() const {
    for (auto& t : _dailyTasks)
        if (t && t->IsComplete() && !t->IsCollect()) return true;
    return HasRewardForAchievment();
}

bool AchievementsController::HasRewardForAchievment() const {
    for (auto& t : _achievementTasks)
        if (t && t->IsComplete() && !t->IsCollect()) return true;
    return false;
}

// Counts tasks that are complete but not yet collected, the same test HasReward uses, so the count
// is above zero exactly when HasReward is true.
int AchievementsController::CountRewards() const {
    int n = 0;
    for (auto& t : _dailyTasks)
        if (t && t->IsComplete() && !t->IsCollect()) ++n;
    for (auto& t : _achievementTasks)
        if (t && t->IsComplete() && !t->IsCollect()) ++n;
    return n;
}

// The order matters. Saved daily tasks are loaded before the expiry check, which would take an
// empty list as a reason to draw new ones; saved achievements are loaded before
// CreateAchievementsTasks, which adds only the kinds still missing.
void AchievementsController::Initialize() {
    if (!_isEnableAchievements) return;
    engine::Log::Info("AchievementsController -> Initialize");
    LoadDailyTasks();
    CheckExpirationDailyTasks();
    LoadAchievementsTasks();
    CreateAchievementsTasks();
    auto& bus = AppEventsController::onHappenedGlobalAction();
    // Removing first keeps a single subscription if Initialize runs again; two would count each
    // event twice.
    bus.Remove(this, &AchievementsController::OnHappenedActionHandler);
    bus.Add(this, &AchievementsController::OnHappenedActionHandler);
}

void AchievementsController::SaveDailyTasks() {
    // An empty list never overwrites the saved one, for instance when the balance was not there to
    // build tasks from.
    if (_dailyTasks.empty()) return;
    DailyTasksSaveModel::Save(_dailyTasks, ExpirationDailyTasksDate, CompletedAllDaily);
}

void AchievementsController::SaveAchievementsTasks() {
    if (_achievementTasks.empty()) return;
    AchievementTasksSaveModel::Save(_achievementTasks);
}

void AchievementsController::CheckCompletedAllDaily() {
    if (CompletedAllDaily) return;
    for (auto& t : _dailyTasks)
        if (!t || !t->IsComplete()) return;
    // Set before the event goes out, so a completion that the event sets off cannot announce the
    // full set again. It stays set until the next draw.
    CompletedAllDaily = true;
    AppEventsController::LogAction(EAppEvent::DailyCompleteAll);
    AnalyticsController::TrackDailyTaskCompleteAll(EAnalyticsFlags::AppMetrica);
}

void AchievementsController::OnTaskComplete(ITaskItem* task) {
    if (!task) return;
    if (task->IsDailyTask()) {
        AppEventsController::LogAction(EAppEvent::DailyComplete);
        // Runs before the save, so a completed set and its CompletedAllDaily flag are stored
        // together.
        CheckCompletedAllDaily();
        SaveDailyTasks();
    } else {
        AppEventsController::LogAction(EAppEvent::AchievementComplete);
        SaveAchievementsTasks();
    }
    engine::Log::Info("AchievementsController -> OnTaskComplete -> AchievementId = {0}", KindName(task));
    onComplete.Invoke(task);
}

void AchievementsController::OnTaskCollect(ITaskItem* task) {
    if (!task) return;
    // Stamped before either save below, so the session number is stored with the claim.
    task->SetSessionComplete(AnalyticsController::AdditionalData().SessionNumber());
    if (task->IsDailyTask()) {
        SaveDailyTasks();
        AppEventsController::LogAction(EAppEvent::DailyClaim);
    } else if (auto* balance = BalanceConfigs::Instance(); balance && task->Achievement) {
        // The next level: the lowest higher target among the kind's rows that has a bundle to
        // promise; a level without one is passed over.
        auto rows = balance->GetTasks(task->AchievementId(), EAchievementType::achievement, true);
        // Sorting lets the loop stop at the first fit. With 10 just claimed and rows of 5, 10, 25
        // and 50, the first two are passed over and 25 is taken, or 50 if 25 has no bundle. Rows
        // with equal targets keep the balance's order.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->Count() < b->Count(); });
        const int current = task->Achievement->Count();
        bool advanced = false;
        for (auto& row : rows) {
            if (row->Count() <= current) continue;
            auto bundle = balance->GetReward(*row, true);
            if (!bundle) {
                engine::Log::Error("AchievementsController -> OnTaskCollect -> level '{0}' has no active bundle of '{1}'",
                                   row->UID(), row->RewardId());
                continue;
            }
            task->SetAchievement(row);
            task->SetReward(bundle->UID());
            // Opens the new level for a claim of its own; a task still marked as collected would
            // be passed over by HasReward and CountRewards.
            task->SetCollect(false, false);
            advanced = true;
            break;
        }
        // At the top level the row, the reward and the collected mark stay as they are, so the
        // achievement remains claimed.
        if (!advanced)
            engine::Log::Info("AchievementsController -> OnTaskCollect -> '{0}' has no further level",
                              task->Achievement->UID());
        SaveAchievementsTasks();
        AppEventsController::LogAction(EAppEvent::AchievementClaim);
    }
    engine::Log::Info("AchievementsController -> OnTaskCollect -> AchievementId = {0}", KindName(task));
    onClaim.Invoke(task);
}

// Rebuilds the daily list from the save. Without a save the current list is left alone; otherwise
// it is replaced by the records that can still be turned into tasks.
void AchievementsController::LoadDailyTasks() {
    auto model = DailyTasksSaveModel::Load();
    if (!model) return;
    _dailyTasks.clear();
    for (auto& record : model->Tasks) {
        // Daily tasks are told apart by row UID, so two different rows of one kind may stand side
        // by side; of two records with the same UID the first wins.
        auto duplicate = std::find_if(_dailyTasks.begin(), _dailyTasks.end(), [&](const auto& t) {
            return t->Achievement && t->Achievement->UID() == record._achievementUID;
        });
        if (duplicate != _dailyTasks.end()) {
            engine::Log::Error("AchievementsController -> LoadDailyTasks -> a second record of '{0}' dropped",
                               record._achievementUID);
            continue;
        }
        auto task = CreateTask<DailyTaskItem>(record._achievementUID, record._rewardUID, record._count,
                                              record._isCollect, record._sessionComplete, true);
        if (task) _dailyTasks.push_back(std::move(task));
        else
            engine::Log::Warning("AchievementsController -> LoadDailyTasks -> saved task '{0}' dropped",
                                 record._achievementUID);
    }
    // The saved expiry counts only if a task survived. With none, the list stays empty and
    // CheckExpirationDailyTasks draws a new set.
    if (!_dailyTasks.empty()) {
        ExpirationDailyTasksDate = model->ExpirationDate;
        CompletedAllDaily = model->CompletedAll;
    }
}

// Unlike daily tasks, achievements are limited to one per kind, because a single task moves up
// through its kind's levels. The record holds only the row's UID, so the task is built first and
// its kind compared afterwards.
void AchievementsController::LoadAchievementsTasks() {
    auto model = AchievementTasksSaveModel::Load();
    if (!model) return;
    _achievementTasks.clear();
    for (auto& record : model->Tasks) {
        auto task = CreateTask<AchievementTaskItem>(record._achievementUID, record._rewardUID, record._count,
                                                    record._isCollect, record._sessionComplete, true);
        if (!task || !task->Achievement) {
            engine::Log::Warning("AchievementsController -> LoadAchievementsTasks -> saved task '{0}' dropped",
                                 record._achievementUID);
            continue;
        }
        const EAchievementTaskItem kind = task->AchievementId();
        if (std::any_of(_achievementTasks.begin(), _achievementTasks.end(),
                        [&](const auto& t) { return t->AchievementId() == kind; })) {
            engine::Log::Error("AchievementsController -> LoadAchievementsTasks -> a second record of '{0}' dropped",
                               engine::EnumToString(kind));
            continue;
        }
        _achievementTasks.push_back(std::move(task));
    }
}

// Adds a task for each kind that has none yet, so kinds new to the balance join an existing save
// without touching the progress of the others.
void AchievementsController::CreateAchievementsTasks() {
    auto* balance = BalanceConfigs::Instance();
    if (!balance) return;
    bool added = false;
    for (auto& row : balance->GetTasks(EAchievementType::achievement, true)) {
        const EAchievementTaskItem kind = row->AchievementId();
        if (std::any_of(_achievementTasks.begin(), _achievementTasks.end(),
                        [&](const auto& t) { return t->AchievementId() == kind; }))
            continue;
        // The first row of a kind that yields a task settles it. A row without an active bundle
        // yields null, and the kind's next row gets its turn.
        if (auto task = CreateTask<AchievementTaskItem>(row, nullptr)) {
            _achievementTasks.push_back(std::move(task));
            added = true;
        }
    }
    if (added) SaveAchievementsTasks();
}

// Replaces the whole set, including tasks completed but not claimed, and lowers the flag so that
// the new set can be announced as complete in its turn.
void AchievementsController::CreateNewDailyTasks() {
    _dailyTasks = InitializeNewDailyTasks(CountDailyTasks);
    ExpirationDailyTasksDate = ExpiryAfter(LocalNow());
    CompletedAllDaily = false;
}

// May return fewer than count tasks: rows that CreateTask refuses are not replaced, and without a
// balance the result is empty.
std::vector<std::shared_ptr<DailyTaskItem>> AchievementsController::InitializeNewDailyTasks(int count) {
    std::vector<std::shared_ptr<DailyTaskItem>> tasks;
    auto* balance = BalanceConfigs::Instance();
    if (!balance) return tasks;
    for (auto& row : balance->GetRandomTasks(count, EAchievementType::daily, true))
        if (row)
            if (auto task = CreateTask<DailyTaskItem>(row, nullptr)) tasks.push_back(std::move(task));
    return tasks;
}

EAchievementTaskType AchievementsController::GetTaskType(const AchievementTaskModel& row) const {
    const bool count = IsCountKind(row.AchievementId());
    switch (row.Type()) {
        case EAchievementType::daily: return count ? EAchievementTaskType::DAILY_COUNT : EAchievementTaskType::DAILY_DEFAULT;
        case EAchievementType::achievement:
            return count ? EAchievementTaskType::ACHIEVEMENT_COUNT : EAchievementTaskType::ACHIEVEMENT_DEFAULT;
        default: return EAchievementTaskType::NONE;
    }
}

EAppEvent AchievementsController::GetTaskAction(const AchievementTaskModel& row) const {
    return ActionOf(row.AchievementId());
}

std::shared_ptr<ITaskItem> AchievementsController::MakeTaskOfKind(std::shared_ptr<AchievementTaskModel> row,
                                                                  const RewardModel* bundle, EAppEvent action) {
    // Kind and family are read up front, because moving row into a task leaves the pointer empty.
    const EAchievementTaskItem kind = row->AchievementId();
    const EAchievementType family = row->Type();
    // Letters are matched before the family is looked at; the cast in CreateTask still rejects the
    // result if it is not of the type asked for.
    if (kind == EAchievementTaskItem::collect_n_letters)
        return std::make_shared<DailyLettersCollectTaskItem>(std::move(row), bundle, action);
    if (IsCountKind(kind)) {
        if (family == EAchievementType::achievement)
            return std::make_shared<AchievementCountTaskItem>(std::move(row), bundle, action);
        if (family == EAchievementType::daily)
            return std::make_shared<DailyCountTaskItem>(std::move(row), bundle, action);
        return nullptr;
    }
    if (family == EAchievementType::achievement)
        return std::make_shared<AchievementTaskItem>(std::move(row), bundle, action);
    if (family == EAchievementType::daily) return std::make_shared<DailyTaskItem>(std::move(row), bundle, action);
    return nullptr;
}

// Every task must pass through here once. Without it a completion or claim would not be saved, and
// the controller's own onComplete and onClaim would stay silent.
void AchievementsController::Subscribe(ITaskItem& task) {
    task.onComplete.Add(this, [this](ITaskItem* t) { OnTaskComplete(t); });
    task.onClaim.Add(this, [this](ITaskItem* t) { OnTaskCollect(t); });
}

template <class T>
std::shared_ptr<T> AchievementsController::CreateTask(std::shared_ptr<AchievementTaskModel> row,
                                                      const RewardModel* bundle, EAppEvent action) {
    if (!row) return nullptr;
    // The row alone decides the class, so the cast turns a row of the wrong family into null
    // instead of a task in the wrong list.
    auto task = std::dynamic_pointer_cast<T>(MakeTaskOfKind(std::move(row), bundle, action));
    if (!task) return nullptr;
    Subscribe(*task);
    return task;
}

template <class T>
std::shared_ptr<T> AchievementsController::CreateTask(std::shared_ptr<AchievementTaskModel> row,
                                                      const RewardModel* bundle) {
    // A target of zero or less is refused; a task with it would have nothing to count towards.
    if (!row || row->Count() <= 0) return nullptr;
    // Owns a bundle looked up here: bundle is only a raw pointer into it and has to stay valid
    // until the task is made.
    std::shared_ptr<RewardModel> picked;
    if (!bundle)
        if (auto* balance = BalanceConfigs::Instance()) {
            picked = balance->GetReward(*row, true);
            bundle = picked.get();
        }
    const EAppEvent action = GetTaskAction(*row);
    if (!bundle || action == EAppEvent::None) return nullptr;
    return CreateTask<T>(std::move(row), bundle, action);
}

template <class T>
std::shared_ptr<T> AchievementsController::CreateTask(const std::string& achievementId, const std::string& rewardId,
                                                      int currentCount, bool isCollect, int sessionComplete,
                                                      bool byUID) {
    auto* balance = BalanceConfigs::Instance();
    if (!balance) return nullptr;
    // A saved task names its exact row and bundle by UID, so rows no longer active are accepted
    // too and a player keeps a task that has since been retired.
    const bool onlyActives = !byUID;
    auto row = balance->GetAchievement(achievementId, byUID, onlyActives);
    auto bundle = balance->GetReward(rewardId, byUID, onlyActives);
    // If the saved bundle is not found, the pointer is null and the overload picks the row's own
    // active bundle instead.
    auto task = CreateTask<T>(row, bundle.get());
    if (!task) return nullptr;
    if (currentCount < 0) {
        engine::Log::Warning("AchievementsController -> CreateTask -> count '{0}' of '{1}' reads 0", currentCount,
                             achievementId);
        currentCount = 0;
    }
    task->SetCount(currentCount, true);
    task->SetCollect(isCollect, true);
    task->SetSessionComplete(sessionComplete);
    return task;
}

// The template bodies live in this .cpp, so other files can link only against the types listed
// here. A further task type needs its own line for each overload it uses.
template std::shared_ptr<DailyTaskItem> AchievementsController::CreateTask<DailyTaskItem>(
    std::shared_ptr<AchievementTaskModel>, const RewardModel*, EAppEvent);
template std::shared_ptr<AchievementTaskItem> AchievementsController::CreateTask<AchievementTaskItem>(
    std::shared_ptr<AchievementTaskModel>, const RewardModel*, EAppEvent);
template std::shared_ptr<DailyTaskItem> AchievementsController::CreateTask<DailyTaskItem>(
    std::shared_ptr<AchievementTaskModel>, const RewardModel*);
template std::shared_ptr<AchievementTaskItem> AchievementsController::CreateTask<AchievementTaskItem>(
    std::shared_ptr<AchievementTaskModel>, const RewardModel*);
template std::shared_ptr<DailyTaskItem> AchievementsController::CreateTask<DailyTaskItem>(const std::string&,
                                                                                          const std::string&, int,
                                                                                          bool, int, bool);
template std::shared_ptr<AchievementTaskItem> AchievementsController::CreateTask<AchievementTaskItem>(
    const std::string&, const std::string&, int, bool, int, bool);

void AchievementsController::OnHappenedActionHandler(EAppEvent action, const std::any& data) {
    if (action == EAppEvent::ClearData) {
        ClearData();
        // Nothing is left to count: ClearData has emptied both lists and sent this object for
        // destruction.
        return;
    }
    // Runs before the tasks see the event, so a level started after the expiry counts for the new
    // set and not for the old one.
    if (action == EAppEvent::LevelStart) CheckExpirationDailyTasks();
    // By index: a completion inside may post events of its own.
    for (size_t i = 0; i < _dailyTasks.size(); ++i)
        if (auto* task = _dailyTasks[i].get()) task->CheckAction(action, data);
    for (size_t i = 0; i < _achievementTasks.size(); ++i)
        if (auto* task = _achievementTasks[i].get()) task->CheckAction(action, data);
}

void AchievementsController::CheckExpirationDailyTasks() {
    if (!_isEnableAchievements) return;
    // The comparison is strict: at the exact moment of expiry the old set still holds.
    if (_dailyTasks.empty() || LocalNow() > ExpirationDailyTasksDate) {
        CreateNewDailyTasks();
        SaveDailyTasks();
    }
}

void AchievementsController::ResetDailyTasks() {
    // The earliest possible date lies before any current time, so the check that follows always
    // draws and saves a new set.
    ExpirationDailyTasksDate = engine::DateTime::MinValue();
    CheckExpirationDailyTasks();
}

// Completes the first unfinished task that allows it; where ForceComplete returns false the search
// moves on to the next.
void AchievementsController::CompleteNextDailyTask() {
    for (auto& t : _dailyTasks)
        if (t && !t->IsComplete() && t->ForceComplete()) return;
}

// Without createNew only the list in memory is cleared. The saved one stays, since
// SaveAchievementsTasks skips an empty list, and a later load would bring it back.
void AchievementsController::ResetAchievementsTasks(bool createNew) {
    _achievementTasks.clear();
    if (createNew) CreateAchievementsTasks();
}

void AchievementsController::CompleteNextAchievementTask() {
    for (auto& t : _achievementTasks)
        if (t && !t->IsComplete() && t->ForceComplete()) return;
}

void AchievementsController::ClearData() {
    CompletedAllDaily = false;
    ExpirationDailyTasksDate = engine::DateTime::MinValue();
    // Both lists must be empty before the object is destroyed, or OnDestroyed would save the old
    // tasks again.
    _dailyTasks.clear();
    _achievementTasks.clear();
    engine::GameObject::Destroy(gameObject());
}

}  // namespace game
