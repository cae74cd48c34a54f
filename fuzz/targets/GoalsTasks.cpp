// The goals' two documents as the prefs hold them ("daily_tasks", "achievements_tasks"): read when
// the goals switch on, every task offered the events the tasks count, the complete ones claimed,
// then saved; what is saved reads back the same. And the calendar's list of day ids
// ("Configs/Daily7Config"): every day's bundle asked for.
#include <string>

#include "engine/core/EnumNames.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/rewards/AchievementsController.h"
#include "game/rewards/DailyTasksSaveModel.h"
#include "game/rewards/UIDaily7Screen.h"

namespace {

using game::EPrefsKey;
using game::PrefsManager;

// Both documents as saved after the goals ran over what the store held.
std::string RunGoals() {
    PrefsManager::SetBool(EPrefsKey::activate_achievements, true);
    auto* goals = game::AchievementsController::Instance();
    fuzz::Require(goals != nullptr, "no goals controller");
    if (!goals->IsEnableAchievements()) return {};
    for (auto& t : goals->GetDailyTasks()) fuzz::Require(t && t->CurrentCount() >= 0, "a daily count below zero");
    goals->SaveDailyTasks();
    goals->SaveAchievementsTasks();
    return PrefsManager::GetString(EPrefsKey::daily_tasks) + "\n" + PrefsManager::GetString(EPrefsKey::achievements_tasks);
}

void Play() {
    auto* goals = game::AchievementsController::Instance();
    if (!goals->IsEnableAchievements()) return;
    for (auto e : {game::EAppEvent::SpendCoins, game::EAppEvent::LocationUpgrade, game::EAppEvent::LocationFinish,
                   game::EAppEvent::OpenGameInNewDay, game::EAppEvent::BuyCoins})
        game::AppEventsController::LogAction(e, 1000);
    for (auto& t : goals->GetDailyTasks())
        if (t->IsComplete() && !t->IsCollect()) t->SetCollect(true, false);
    for (size_t i = 0; i < goals->GetAchievementTasks().size(); ++i)
        if (auto& t = goals->GetAchievementTasks()[i]; t->IsComplete() && !t->IsCollect()) t->SetCollect(true, false);
}

template <EPrefsKey Key>
void Document(std::string_view bytes) {
    std::string saved;
    {
        fuzz::FuzzWorld world;
        PrefsManager::SetString(Key, std::string(bytes));
        saved = RunGoals();
        Play();
    }
    if (saved.empty()) return;
    // What was saved reads back into the same documents.
    fuzz::FuzzWorld world;
    const auto cut = saved.find('\n');
    PrefsManager::SetString(EPrefsKey::daily_tasks, saved.substr(0, cut));
    PrefsManager::SetString(EPrefsKey::achievements_tasks, saved.substr(cut + 1));
    fuzz::Require(RunGoals() == saved, "the saved goals read back into other ones");
}

void Days(std::string_view bytes) {
    fuzz::FuzzWorld world({.ownAssets = true});
    world.SetAsset("Configs/Daily7Config.json", bytes);
    game::UIDaily7Screen days;
    const int count = static_cast<int>(days.Rewards().size());
    for (int i = -1; i <= count; ++i) days.DayBundle(i);
}

const fuzz::FuzzTarget kDaily("daily_tasks", Document<EPrefsKey::daily_tasks>);
const fuzz::FuzzTarget kAchievements("achievements_tasks", Document<EPrefsKey::achievements_tasks>);
const fuzz::FuzzTarget kDays("asset_Daily7Config", Days, {"assets/Configs/Daily7Config.json"});

}  // namespace
