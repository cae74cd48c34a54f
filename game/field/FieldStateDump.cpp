/*
 * Registers the "field" dump, which turns the current mode's data into JSON each time the callback
 * runs. The controllers are looked up inside the callback, so a dump follows a change of mode. A
 * missing controller gives an empty array, or null for the location, so the members stay present
 * once a game has started.
 */
#include "game/field/FieldStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/core/EnumNames.h"
#include "game/field/BackpackDataController.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/QuestDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "game/locations/LocationDataController.h"

namespace game {

namespace {

// One entry of the `field` array. The values are copied out, so the JSON does not depend on the
// object afterwards.
nlohmann::json ObjectJson(const FieldObjectCell& cell) {
    nlohmann::json o;
    o["id"] = cell.Id;
    o["col"] = cell.Collumn();
    o["row"] = cell.Row();
    o["chain"] = cell.Type;
    o["level"] = cell.ChainLevel();
    o["active"] = cell.Active;
    o["available"] = cell.Available;
    o["bubble"] = cell.IsBubble();
    o["generator"] = cell.IsGen();
    o["booster"] = cell.IsBoosterAccelerator();
    // Zero or a negative rest means that no countdown runs, and readers get null instead of a
    // number. The passive clock of auto generators is not part of this value.
    if (cell.ReloadingLeftTime > 0.f)
        o["reloadLeft"] = cell.ReloadingLeftTime;
    else
        o["reloadLeft"] = nullptr;
    return o;
}

}  // namespace

void FieldStateDump::Register(engine::Runtime& runtime) {
    auto& dump = engine::StateDump::Of(runtime);
    dump.Register("field", [](engine::Runtime&, nlohmann::json& out) {
        // Nothing of a game mode exists before the first game starts.
        if (!GameDataController::HasInstance()) return;
        out["mode"] = engine::EnumToString(GameDataController::GameMode());
        auto field = nlohmann::json::array();
        // Empty slots are skipped, so an entry's place in the array is not its slot; `col` and
        // `row` tell that.
        if (auto* store = GameDataController::GameFieldDataController())
            for (auto& cell : store->ObjectCells())
                if (cell) field.push_back(ObjectJson(*cell));
        out["field"] = std::move(field);

        auto backpack = nlohmann::json::array();
        if (auto* bp = GameDataController::BackpackDataController())
            for (auto& cell : bp->Objects())
                if (cell) backpack.push_back(cell->Id);
        out["backpack"] = std::move(backpack);

        auto queue = nlohmann::json::array();
        if (auto* rq = GameDataController::RewardQueueDataController())
            for (auto& id : rq->ObjectRewardsQueue()) queue.push_back(id);
        out["rewardQueue"] = std::move(queue);

        auto quests = nlohmann::json::array();
        // `ready` is the quest state as last worked out by the quest controller; the dump does not
        // ask for a new evaluation.
        if (auto* qd = GameDataController::QuestDataController())
            for (auto& id : qd->ActiveQuests()) quests.push_back({{"id", id}, {"ready", qd->GetQuestState(id)}});
        out["quests"] = std::move(quests);

        auto* loc = GameDataController::LocationDataController();
        auto* item = loc ? loc->CurrentLocationItem() : nullptr;
        if (!item) {
            out["location"] = nullptr;
        } else {
            auto slots = nlohmann::json::array();
            const LocationUpgradesItems* up = item->UpgradesItems();
            // The slots follow the order of GetItemKeys and hold the numeric upgrade states. A
            // location without upgrade data reports Empty for every slot.
            for (auto slot : LocationUpgradesItems::GetItemKeys())
                slots.push_back(static_cast<int>(up ? up->GetStateForItem(slot) : EUpgradeState::Empty));
            out["location"] = {{"index", item->LocationIndex()}, {"slots", std::move(slots)}};
        }
    });
}

}  // namespace game
