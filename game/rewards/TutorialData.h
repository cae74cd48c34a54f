#pragma once
// The tutorial's done flags: one global integer per step, -1 meaning done.
#include "engine/core/Event.h"
#include "game/rewards/ETutorialStep.h"

namespace game {

class TutorialData {
public:
    static bool IsDoneTutorialStep(ETutorialStep step);
    static void FinishTutorialStep(ETutorialStep step);
    static ETutorialStep GetStepByLocation(int locationIndex, bool immediateStartLoc);
    static engine::Event<ETutorialStep>& onTutorComplete();
};

}  // namespace game
