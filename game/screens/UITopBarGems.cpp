/*
 * Reads the gem balance from the wallet, or 0 without one, and hands gains and spends alike to
 * CountUpOrShow.
 */
#include "game/screens/UITopBarGems.h"

#include "game/core/PlayerDataController.h"

namespace game {

int UITopBarGems::playerValueCount() {
    PlayerDataController* wallet = Wallet();
    return wallet ? wallet->GemsCount() : 0;
}

void UITopBarGems::UpdateValueCount(int value, float delay) { CountUpOrShow(value, delay); }

void UITopBarGems::PlayAddCoinsTest() { PlayAddCoinsCount(25, 1, false); }

}  // namespace game
