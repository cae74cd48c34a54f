#pragma once
// The coins counter: counts both ways and plays its animation on every change.
#include "game/screens/IUITopBarValue.h"

namespace game {

class UITopBarCoins : public IUITopBarValue {
public:
    int playerValueCount() override;
    using IUITopBarValue::UpdateValueCount;
    void UpdateValueCount(int value, float delay) override;
    // Developer tool; empty by design: the coins widget shows no gain label.
    void PlayAddCoinsTest();
};

}  // namespace game
