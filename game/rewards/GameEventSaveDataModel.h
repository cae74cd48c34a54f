#pragma once
// The saved state of one timed event inside "game_events_data".
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"

namespace game {

struct GameEventData;

class GameEventSaveDataModel {
public:
    GameEventSaveDataModel() = default;
    // "la" is the last start cut down to whole minutes.
    explicit GameEventSaveDataModel(const GameEventData& data);

    std::string EventName;
    engine::DateTime LastActivation = engine::DateTime::MinValue();
    bool SentFinished = false;
    bool ClickedOnce = false;

    // {"en", "la", "sf" (left out when false), "co" (left out when false)}
    nlohmann::ordered_json ToJson() const;
    // False (and a log line) when `j` is not an object; bad members keep their defaults.
    bool FromJson(const nlohmann::json& j);
};

}  // namespace game
