#pragma once
// The gems counter: counts up on gains, shows a spend at once.
#include "game/screens/IUITopBarValue.h"

namespace game {

class UITopBarGems : public IUITopBarValue {
public:
    int playerValueCount() override;
    using IUITopBarValue::UpdateValueCount;
    void UpdateValueCount(int value, float delay) override;
    // Developer tool: a gain label of 25.
    void PlayAddCoinsTest();
};

}  // namespace game
