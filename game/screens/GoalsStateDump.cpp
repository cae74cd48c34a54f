/*
 * Adds two sections to the runtime's state dump by registering callbacks, so the values are read
 * when a dump is written and not when Register runs. The goals callback turns both task lists into
 * JSON through one shared template, and the calendar callback combines the stored opening time
 * with the runtime's clock.
 */
#include "game/screens/GoalsStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Runtime.h"
#include "game/core/IsoDateTimeConverter.h"
#include "game/rewards/AchievementsController.h"
#include "game/rewards/UIDaily7Screen.h"

namespace game {

namespace {

template <class T>
nlohmann::json Tasks(const std::vector<std::shared_ptr<T>>& tasks) {
    // Starts as an explicit array, so an empty task list is written as [] and not as null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& task : tasks) {
        if (!task) continue;
        // A task without an Achievement still gets an entry, with an empty uid.
        out.push_back({{"uid", task->Achievement ? task->Achievement->UID() : std::string()},
                       {"kind", engine::EnumToString(task->AchievementId())},
                       {"count", task->CurrentCount()},
                       {"target", task->Target()},
                       {"complete", task->IsComplete()},
                       {"collected", task->IsCollect()},
                       {"reward", task->RewardUID}});
    }
    return out;
}

}  // namespace

void GoalsStateDump::Register(engine::Runtime& runtime) {
    auto& dump = engine::StateDump::Of(runtime);
    dump.Register("goals", [](engine::Runtime&, nlohmann::json& out) {
        AchievementsController* goals = AchievementsController::Instance();
        nlohmann::json g;
        // With no controller, or with goals off, `enabled` is false and the only member written.
        g["enabled"] = goals && goals->IsEnableAchievements();
        if (goals && goals->IsEnableAchievements()) {
            g["expires"] = IsoDateTimeConverter::ToText(goals->ExpirationDailyTasksDate);
            g["completedAll"] = goals->CompletedAllDaily;
            g["daily"] = Tasks(goals->GetDailyTasks());
            g["achievements"] = Tasks(goals->GetAchievementTasks());
        }
        out["goals"] = std::move(g);
    });
    dump.Register("calendar", [](engine::Runtime& rt, nlohmann::json& out) {
        const auto next = UIDaily7Screen::StoredNextOpenTime();
        engine::DateTime today = rt.Clock().NowLocal().Date();
        // No stored time gives a null nextOpenTime and canOpen false. The comparison uses today's
        // local date, so the hour within the day does not matter.
        out["calendar"] = {{"active", UIDaily7Screen::IsEnable()},
                           {"openedCount", UIDaily7Screen::OpenedCount()},
                           {"nextOpenTime", next ? nlohmann::json(IsoDateTimeConverter::ToText(*next)) : nlohmann::json()},
                           {"canOpen", UIDaily7Screen::IsEnable() && next && *next <= today}};
    });
}

}  // namespace game
