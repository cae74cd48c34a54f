/*
 * Reads the coin balance from the wallet, or 0 without one, and pairs each count with an animator
 * start.
 */
#include "game/screens/UITopBarCoins.h"

#include "game/core/PlayerDataController.h"

namespace game {

int UITopBarCoins::playerValueCount() {
    PlayerDataController* wallet = Wallet();
    return wallet ? wallet->CoinsCount() : 0;
}

void UITopBarCoins::UpdateValueCount(int value, float delay) {
    CountTo(value, delay);
    StartAnimator();
}

void UITopBarCoins::PlayAddCoinsTest() {}

}  // namespace game
