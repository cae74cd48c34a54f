/*
 * Keeps the timing and formatting state of the label, while a subclass decides how text is shown
 * and hidden through SetVisible and SetTimerText.
 */
#pragma once
// A count-down label: redraws four times a second until its alarm, then hides and calls back.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/EnumNames.h"

namespace game {

class BaseUITimerText : public engine::Component {
public:
    enum class ETimerStyle { HH_MM_SS = 0, MM_SS = 1, SS = 2, HH_MM = 3 };
    using Callback = std::function<void()>;

    ETimerStyle _timerStyle = ETimerStyle::HH_MM_SS;

    // Empty until the first draw and after StopTimer; when the alarm is reached, the last drawn
    // text stays.
    virtual std::string GetTimeString() const { return _lastTimeString; }
    // Already false when the alarm callback and onAlarm run, unless the callback has started a new
    // timer.
    virtual bool IsActive() const { return static_cast<bool>(_timerRoutine); }
    virtual void StartTimer(engine::DateTime alarmTime, bool useUtcTime, Callback callback = nullptr);
    virtual void StopTimer();

    engine::Event<> onAlarm;

    void OnDisable() override { OnDisabled(); }
    void OnDestroy() override { OnDestroyed(); }

protected:
    virtual engine::Routine TimerRoutine(Callback alarmAction);
    // StopTimer passes false even if no timer was running, and also on disable and destroy, so an
    // override must accept repeated calls.
    virtual void SetVisible(bool visible) = 0;
    virtual void SetTimerText(const std::string& text) = 0;
    virtual void OnDisabled();
    virtual void OnDestroyed();

    // The span's millisecond component, as the redraw test compares it.
    static int MillisecondsOf(engine::TimeSpan span) { return static_cast<int>(span.ms % 1000); }

    engine::RoutineHandle _timerRoutine;
    engine::DateTime _alarmTime;
    engine::TimeSpan _distance;
    int _lastMilliseconds = 0;
    // -1 can't equal a real remaining time, so the first pass draws.
    int64_t _lastWholeSeconds = -1;
    double _totalSeconds = 0;
    std::function<engine::DateTime()> getDateTime;
    std::function<std::string(const std::vector<int>&)> getStringTime;
    std::vector<int> _timeValues;
    // Seconds per unit, parallel to _timeValues: both need the same length, which getStringTime's
    // indexes rely on.
    std::vector<int> _timeFactorsValues;
    std::string _lastTimeString;
};

}  // namespace game

ENGINE_ENUM(game::BaseUITimerText::ETimerStyle, HH_MM_SS, MM_SS, SS, HH_MM)
