#pragma once
// A reward effect of a chest: stopped when it wakes and whenever it is switched off.
#include "engine/core/Component.h"

namespace game {

class IChestRewardItem : public engine::Component {
public:
    virtual void OnWake() { Stop(); }
    virtual void OnDisabled() { Stop(); }
    virtual void Stop() = 0;

    void Awake() override { OnWake(); }
    void OnDisable() override { OnDisabled(); }
};

}  // namespace game
