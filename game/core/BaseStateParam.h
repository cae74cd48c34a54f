/*
 * Holds one typed state value and announces it when set. ResetValue goes through SetValue, so
 * overriding the latter changes both.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/core/IStateParam.h"

namespace game {

bool GameStateLogsEnabled();

template <class T>
class BaseStateParam : public IStateParam {
public:
    using IStateParam::IStateParam;

    engine::Event<T> onChangeValue;
    T Value() const { return _value; }

    virtual void ResetValue(bool silent) { SetValue(T{}, silent); }
    // Stores the value without comparing, then notifies unless silent.
    virtual void SetValue(T value, bool silent) {
        // Stored before notifying, so a listener that reads Value() already sees the new value.
        _value = value;
        if (!silent) {
            if (_changeCallback) _changeCallback();
            if (!onChangeValue.Empty()) onChangeValue.Invoke(value);
        }
        // Silent sets are logged too.
        if (GameStateLogsEnabled()) engine::Log::Info("GameState -> {0} -> {1}", _id, IsActive());
    }

protected:
    T _value{};
};

}  // namespace game
