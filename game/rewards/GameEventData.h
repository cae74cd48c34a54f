#pragma once
// One timed event as the asset describes it: its mode, name (the balance it plays), texts, icon,
// threshold and duration. The live state (activation, claiming) is kept by the events service.
#include <cstdint>
#include <string>

#include "game/core/EGameMode.h"

namespace game {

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
};

}  // namespace game
