/*
 * Runs a count-down against a UTC or local clock and hands the formatted rest to the subclass for
 * display. StartTimer picks the clock, stores the alarm time and launches TimerRoutine, which
 * measures the distance anew on each pass, so late frames add no drift. The end comes either
 * through the alarm action, which hides the label and notifies, or through StopTimer, which
 * notifies nobody.
 */
#include "game/screens/BaseUITimerText.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "game/core/RoutineExecutor.h"

namespace game {

namespace {
engine::DateTime UtcNow() { return engine::Runtime::Current().Clock().NowUtc(); }
engine::DateTime LocalNow() { return engine::Runtime::Current().Clock().NowLocal(); }
}  // namespace

void BaseUITimerText::StartTimer(engine::DateTime alarmTime, bool useUtcTime, Callback callback) {
    _lastTimeString.clear();
    getDateTime = useUtcTime ? &UtcNow : &LocalNow;
    // An alarm already in the past starts no routine: a running timer is stopped, the label hidden
    // and only the callback called. An alarm equal to now passes this test and fires on the
    // routine's first pass.
    if (alarmTime < getDateTime()) {
        StopTimer();
        if (callback) callback();
        return;
    }
    _alarmTime = alarmTime;
    // The replaced routine ends without its callback; left running, two routines would write the
    // same fields.
    if (_timerRoutine) RoutineExecutor::Stop(_timerRoutine);
    _timerRoutine = {};
    // Hiding and clearing the handle come before the callback, so a callback that calls StartTimer
    // neither stops the routine it runs in nor has its new label hidden afterwards.
    auto alarmAction = [this, callback] {
        SetVisible(false);
        _timerRoutine = {};
        if (callback) callback();
        onAlarm.Invoke();
    };
    auto handle = RoutineExecutor::LocalExecute(TimerRoutine(alarmAction), gameObject());
    // A routine that met its alarm on its first pass has already cleared the handle.
    if (handle && handle.IsRunning()) _timerRoutine = handle;
}

void BaseUITimerText::StopTimer() {
    if (_timerRoutine) {
        RoutineExecutor::Stop(_timerRoutine);
        _timerRoutine = {};
    }
    SetVisible(false);
    _lastTimeString.clear();
}

// The style is read once here, so a change to _timerStyle takes effect at the next start.
engine::Routine BaseUITimerText::TimerRoutine(Callback alarmAction) {
    SetVisible(true);
    bool needDraw = true;
    _lastMilliseconds = 0;
    _lastWholeSeconds = -1;
    switch (_timerStyle) {
        case ETimerStyle::MM_SS:
            _timeValues = {0, 0};
            _timeFactorsValues = {60, 0};
            getStringTime = [](const std::vector<int>& v) { return fmt::format("{0:02}:{1:02}", v[0], v[1]); };
            break;
        case ETimerStyle::SS:
            _timeValues = {0};
            _timeFactorsValues = {0};
            getStringTime = [](const std::vector<int>& v) { return fmt::format("{0:02}", v[0]); };
            break;
        case ETimerStyle::HH_MM:
            _timeValues = {0, 0};
            _timeFactorsValues = {3600, 60};
            getStringTime = [](const std::vector<int>& v) { return fmt::format("{0:02}:{1:02}", v[0], v[1]); };
            break;
        case ETimerStyle::HH_MM_SS:
        default:
            _timeValues = {0, 0, 0};
            _timeFactorsValues = {3600, 60, 0};
            getStringTime = [](const std::vector<int>& v) {
                return fmt::format("{0:02}:{1:02}:{2:02}", v[0], v[1], v[2]);
            };
            break;
    }
    while (true) {
        engine::DateTime now = getDateTime();
        if (!(now < _alarmTime)) {
            alarmAction();
            co_return;
        }
        _distance = _alarmTime - now;
        int milliseconds = MillisecondsOf(_distance);
        // A whole second that passed also redraws: a clock stepping in whole quarters keeps the
        // millisecond part and would freeze the text.
        int64_t wholeSeconds = _distance.ms / 1000;
        if (milliseconds != _lastMilliseconds || wholeSeconds != _lastWholeSeconds) {
            _lastMilliseconds = milliseconds;
            _lastWholeSeconds = wholeSeconds;
            needDraw = true;
        } else if (!needDraw) {
            co_await engine::WaitForSeconds(0.25f);
            continue;
        }
        if (needDraw) {
            _totalSeconds = _distance.TotalSeconds();
            // Units go from largest to smallest, each taking whole factors out of the rest; factor
            // 0 takes all whole seconds left. For 3725 s, HH_MM_SS gives 1, 2, 5 ("01:02:05"),
            // MM_SS gives "62:05" and HH_MM gives "01:02". The first unit is not capped.
            for (size_t i = 0; i < _timeValues.size(); ++i) {
                auto value = static_cast<int64_t>(_totalSeconds);
                int factor = _timeFactorsValues[i];
                if (factor > 0) {
                    _timeValues[i] = static_cast<int>(value / factor);
                    _totalSeconds -= static_cast<double>(factor) * _timeValues[i];
                } else {
                    _timeValues[i] = static_cast<int>(value);
                }
            }
            needDraw = false;
            _lastTimeString = getStringTime(_timeValues);
            SetTimerText(_lastTimeString);
        }
        co_await engine::WaitForSeconds(0.25f);
    }
}

// Disabling ends the count-down for good; nothing in this class resumes it on enabling.
void BaseUITimerText::OnDisabled() { StopTimer(); }

void BaseUITimerText::OnDestroyed() { StopTimer(); }

}  // namespace game
