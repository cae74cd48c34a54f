/*
 * A coroutine rereads the local clock every quarter second, updates the label when the time left
 * has changed, and ends by calling the alarm callback once.
 */
#include "game/screens/UITimerSecondsText.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"

namespace game {

engine::Routine UITimerSecondsText::TimerRoutine(Callback alarmAction) {
    SetVisible(true);
    bool needDraw = true;
    _lastMilliseconds = 0;
    // No time left gives -1 whole seconds, so the first pass counts as a change.
    _lastWholeSeconds = -1;
    _totalSeconds = 0;
    while (true) {
        engine::DateTime now = engine::Runtime::Current().Clock().NowLocal();
        if (!(now < _alarmTime)) {
            alarmAction();
            co_return;
        }
        _distance = _alarmTime - now;
        int milliseconds = MillisecondsOf(_distance);
        int64_t wholeSeconds = _distance.ms / 1000;
        if (milliseconds != _lastMilliseconds || wholeSeconds != _lastWholeSeconds) {
            _lastMilliseconds = milliseconds;
            _lastWholeSeconds = wholeSeconds;
            _totalSeconds = _distance.TotalSeconds();
            needDraw = true;
        }
        if (needDraw) {
            needDraw = false;
            // Rounds to the nearest second: 1.6 shows 2, and 0.4 shows 0 before the alarm.
            SetTimerText(fmt::format("{0:.0f}", _totalSeconds));
        }
        co_await engine::WaitForSeconds(0.25f);
    }
}

}  // namespace game
