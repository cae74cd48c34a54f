/*
 * Sends each event through CheckAction, where a break event wins over a matching one, and leaves
 * it to the subclass when to Invoke. Invoking leaves the handler inactive until Active is set
 * again.
 */
#include "game/core/IActionHandler.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace game {
namespace {
bool Has(const std::vector<EAppEvent>& list, EAppEvent e) { return std::find(list.begin(), list.end(), e) != list.end(); }
engine::DateTime UtcNow() { return engine::Runtime::Current().Clock().NowUtc(); }
}  // namespace

void IActionHandler::CheckAction(EAppEvent action, const std::any& data) {
    Data = data;
    if (!Active) return;
    if (Has(_breakActions, action)) {
        Break();
    } else if (Has(_actions, action)) {
        _detectActions.push_back(action);
        Action();
    }
}

void IActionHandler::Invoke() {
    // Switched off first, so events raised by the callback are ignored; Reset comes last, so the
    // callback can still read DetectActions.
    Active = false;
    if (_callback) _callback(*this);
    Reset();
}

void DelayActionHandler::CheckDelay() {
    if (_maxDelay > 0 && (UtcNow() - _lastAction).TotalSeconds() > _maxDelay) Reset();
}

void DelayActionHandler::Action() {
    CheckDelay();
    _lastAction = UtcNow();
}

void DelayActionHandler::Reset() {
    IActionHandler::Reset();
    _lastAction = engine::DateTime::MinValue();
}

void CountActionHandler::Action() {
    // The gap is checked before counting: a late event first resets the count to 0 and then counts
    // as 1.
    DelayActionHandler::Action();
    ++_count;
    if (_count >= _needCount) Invoke();
}

void CountActionHandler::Reset() {
    DelayActionHandler::Reset();
    _count = 0;
}

}  // namespace game
