#pragma once
// One timed event: what the asset describes (mode, name = the balance it plays, texts, icon,
// threshold, duration) and its live state (last start, end, claiming, reporting). All times are
// device local time.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/core/EGameMode.h"

namespace game {

class GameEventSaveDataModel;

struct GameEventData {
    EGameMode GameMode = EGameMode::Default;
    std::string EventName;
    std::string EventDescription;
    std::string EventSprite;
    bool ClickedOnce = false;
    int32_t _activateGradeCount = 0;
    int32_t DurationH = 10;
    // The remote key (member name) whose int value replaces the threshold; "NONE" for none.
    std::string StartEventConfigKey = "NONE";

    std::string EventStartName() const { return "LIVEOPS_Start_game_" + EventName; }
    std::string EventNameLoc() const { return "LIVEOPS_EventTitle_" + EventName; }
    std::string EventDescriptionLoc() const { return "LIVEOPS_EventDescription_" + EventDescription; }
    int32_t DurationD() const { return DurationH / 24; }

    int32_t FinalActivateGradeCount() const;
    bool AvailableInList() const;
    // Evaluated against the local clock at every read; the result is cached.
    bool IsActive();
    bool IsActiveOrShouldClaimRewards() { return IsActive() || WaitToClaimRewards; }
    bool ShouldSentFinished();

    const engine::DateTime& LastActivation() const { return _lastActivation; }
    const engine::DateTime& EventEndTime() const { return _eventEndTime; }
    void SetEventEndTime(const engine::DateTime& value) { _eventEndTime = value; }
    std::string LastActivationString() const;
    std::string EventEndTimeString() const;

    void InitWithSave(const GameEventSaveDataModel* save, bool haveRewards, bool lastGameEvent);
    void Activate();
    void SetLastActivation(const engine::DateTime& date);
    void SetWaitClaimRewards(bool wait);
    void Skip1h();
    void Skip1d();

    bool WaitToClaimRewards = false;
    bool SentFinished = false;

private:
    engine::DateTime _lastActivation = engine::DateTime::MinValue();
    engine::DateTime _eventEndTime = engine::DateTime::MinValue();
    bool _isActive = false;
};

}  // namespace game
