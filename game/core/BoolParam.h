/*
 * A flag that is active exactly while its value is true; both actions ignore their argument and
 * notify even when the value stays the same.
 */
#pragma once
#include "game/core/BaseStateParam.h"

namespace game {

class BoolParam : public BaseStateParam<bool> {
public:
    using BaseStateParam::BaseStateParam;
    bool IsActive() const override { return _value; }
    void OnActiveAction(const std::any&) override { SetValue(true, false); }
    void OnInactiveAction(const std::any&) override { SetValue(false, false); }
};

}  // namespace game
