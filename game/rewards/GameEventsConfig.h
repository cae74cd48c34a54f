#pragma once
// The timed events' configuration asset "Configs/GameEventsConfig": the events in asset order, each
// filed under its game mode. The balance of an event mode is the event's name.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/BaseSingletonProjectConfigs.h"
#include "game/rewards/GameEventData.h"

namespace game {

class GameEventsConfig : public BaseSingletonProjectConfigs<GameEventsConfig> {
public:
    static std::string TemplatePath() { return "Configs/GameEventsConfig"; }

    // {"Events": [{"GameMode", "EventName", "EventDescription", "EventSprite", "ActivateGradeCount",
    //  "DurationH", "StartEventConfigKey"}], "LastEventMode"}. A bad event is logged and left out.
    bool FromJson(const nlohmann::json& document, std::string& error) override;

    std::vector<GameEventData*> AllGameEventsData();
    GameEventData* GetEventDataNameByMode(EGameMode mode);
    // The event's name, or the empty text when the mode has no event.
    std::string GetBalanceNameByMode(EGameMode mode);

    EGameMode LastEventMode = EGameMode::Default;

private:
    std::vector<std::pair<EGameMode, GameEventData>> _gameEventDataStorage;
};

}  // namespace game
