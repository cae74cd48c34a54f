#include "game/screens/UITopBarGems.h"

#include "engine/core/GameObject.h"
#include "game/core/PlayerDataController.h"

namespace game {

int UITopBarGems::playerValueCount() {
    PlayerDataController* wallet = Wallet();
    return wallet ? wallet->GemsCount() : 0;
}

void UITopBarGems::UpdateValueCount(int value, float delay) {
    if (value == _currentValueCount) return;
    if (value > _currentValueCount && gameObject()->activeInHierarchy()) {
        CountTo(value, delay);
        StartAnimator();
    } else {
        SetShown(value);
    }
}

void UITopBarGems::PlayAddCoinsTest() { PlayAddCoinsCount(25, 1, false); }

}  // namespace game
