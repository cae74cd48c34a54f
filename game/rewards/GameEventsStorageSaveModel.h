#pragma once
// The timed events' saved state, the preference "game_events_data".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/EGameMode.h"
#include "game/rewards/GameEventSaveDataModel.h"

namespace game {

struct GameEventData;

class GameEventsStorageSaveModel {
public:
    GameEventsStorageSaveModel() = default;
    GameEventsStorageSaveModel(const std::vector<GameEventData*>& events, const std::map<std::string, int>& rewards,
                               const std::map<EGameMode, int>& eventStartedCount, int allEventsStartedCount,
                               int lastEventCompletedQuestsCount);

    // Each list is absent when a read record did not have it.
    std::optional<std::vector<GameEventSaveDataModel>> GameEventSaveDataModels;
    std::optional<std::vector<std::string>> RewardsObjects;
    std::optional<std::vector<int32_t>> RewardsObjectsCount;
    std::optional<std::vector<int32_t>> EventStartedKey;
    std::optional<std::vector<int32_t>> EventStartedCount;
    int32_t AllEventsStartedCount = 0;
    int32_t LastEventCompletedQuestsCount = 0;

    // {"events_data", "rw_objs", "rw_count", "ev_started_key", "ev_started_count", "all_events_count",
    //  "last_qusts"}
    nlohmann::ordered_json ToJson() const;
    // Reads what is sound and logs what it dropped; never throws.
    static GameEventsStorageSaveModel FromJson(const nlohmann::json& j);
};

}  // namespace game
