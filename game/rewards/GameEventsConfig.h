#pragma once
// The timed events' configuration asset "Configs/GameEventsConfig": the events in asset order, each
// filed under its game mode. The balance of an event mode is the event's name.
#include <map>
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

    // The live state.
    std::map<std::string, int>& Rewards() { return _rewards; }
    GameEventData* GetActiveGameEvent();
    EGameMode ActiveGameEventMode();
    bool HaveActiveGameEvent();
    bool AnyEventToDisplay();
    int QuestTillGameEventActivate();
    int EventStartedCount(EGameMode mode) const;
    int GetEventStartedCount(EGameMode mode) const { return EventStartedCount(mode); }
    int AllEventStartedCount() const { return _allEventStartedCount; }
    int LastEventCompletedQuestsCount() const { return _lastEventCompletedQuestsCount; }
    void ActivateGameEvent(EGameMode mode);
    void AddRewardsFromEvent(const std::vector<std::string>& rewards);
    void IncLiveOpsQuest() { ++_lastEventCompletedQuestsCount; }
    void ResetRewards() { _rewards.clear(); }
    void SendFinished();
    void SendGetReward();
    void SaveData();
    void Initialize();

    // Replaced at run time by a started or still running event; not saved.
    EGameMode LastEventMode = EGameMode::Default;

private:
    void TrackAction(const std::string& action, GameEventData& data);

    std::vector<std::pair<EGameMode, GameEventData>> _gameEventDataStorage;
    std::map<std::string, int> _rewards;
    std::map<EGameMode, int> _eventStartedCount;
    int _allEventStartedCount = 0;
    int _lastEventCompletedQuestsCount = 0;
};

}  // namespace game
