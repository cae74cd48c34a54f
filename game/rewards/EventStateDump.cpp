/*
 * Adds a snapshot of one timed event to the engine's state dump. Register hands over a callback
 * that looks up the config when the dump is made, so nothing is captured and later changes show
 * up. Without a config or with an empty table the "event" member is left out.
 */
#include "game/rewards/EventStateDump.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/app/StateDump.h"
#include "engine/core/Runtime.h"
#include "game/rewards/GameEventData.h"
#include "game/rewards/GameEventsConfig.h"

namespace game {

// The order of tests decides. A claimed event has its start reset and so reads "idle" although
// SentFinished is true; "reported" remains for an end reported with nothing to claim.
const char* EventStateDump::StateName(GameEventData& event) {
    if (event.IsActive()) return "running";
    if (event.LastActivation() == engine::DateTime::MinValue()) return "idle";
    if (event.WaitToClaimRewards) return "waiting";
    return event.SentFinished ? "reported" : "ended";
}

void EventStateDump::Register(engine::Runtime& runtime) {
    engine::StateDump::Of(runtime).Register("event", [](engine::Runtime& rt, nlohmann::json& out) {
        GameEventsConfig* events = GameEventsConfig::Instance();
        if (!events) return;
        GameEventData* event = events->GetEventDataNameByMode(events->LastEventMode);
        if (!event) {
            auto all = events->AllGameEventsData();
            if (all.empty()) return;
            event = all.front();
        }
        nlohmann::json e = nlohmann::json::object();
        e["mode"] = engine::EnumToString(event->GameMode);
        e["state"] = StateName(*event);
        // Part of a minute counts as a whole one: 90.2 minutes left gives 91.
        if (event->IsActive())
            e["endsIn"] = static_cast<long long>(std::ceil((event->EventEndTime() - rt.Clock().NowLocal()).TotalMinutes()));
        else
            e["endsIn"] = nullptr;
        e["available"] = event->AvailableInList();
        nlohmann::json bag = nlohmann::json::object();
        for (const auto& [id, count] : events->Rewards()) bag[id] = count;
        e["bag"] = std::move(bag);
        out["event"] = std::move(e);
    });
}

}  // namespace game
