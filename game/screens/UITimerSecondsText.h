#pragma once
// A count-down that shows only the whole seconds left, always against the device's local clock.
#include "game/screens/UITimerText.h"

namespace game {

class UITimerSecondsText : public UITimerText {
protected:
    engine::Routine TimerRoutine(Callback alarmAction) override;
};

}  // namespace game
