#pragma once
#include "game/core/BaseStateParam.h"

namespace game {

// A nesting counter that never goes below zero and notifies only on 0 <-> 1.
class IntParam : public BaseStateParam<int> {
public:
    using BaseStateParam::BaseStateParam;
    bool IsActive() const override { return _value != 0; }
    void OnActiveAction(const std::any&) override {
        int was = _value;
        ++_value;
        if (was == 0) SetValue(1, false);
    }
    void OnInactiveAction(const std::any&) override {
        if (_value == 0) return;
        int was = _value;
        --_value;
        if (was == 1) SetValue(0, false);
    }
};

}  // namespace game
