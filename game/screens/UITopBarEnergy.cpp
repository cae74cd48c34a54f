/*
 * Shows the energy balance and runs one countdown routine while energy is below the recovery
 * threshold. Show and UpdateValueCount both go through CheckTimer, which starts or stops the
 * routine; the routine then follows the wallet by itself.
 */
#include "game/screens/UITopBarEnergy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerDataController.h"
#include "game/core/RoutineExecutor.h"
#include "game/shop/EShopReason.h"
#include "game/shop/UIAddEnergyScreen.h"

namespace game {

int UITopBarEnergy::playerValueCount() {
    PlayerDataController* wallet = Wallet();
    return wallet ? wallet->EnergyCount() : 0;
}

void UITopBarEnergy::Show() {
    IUITopBarValue::Show();
    CheckTimer(playerValueCount());
}

void UITopBarEnergy::UpdateValueCount(int value, float delay) {
    CheckTimer(value);
    CountUpOrShow(value, delay);
}

void UITopBarEnergy::CheckTimer(int energy) {
    const bool below = energy < PlayerDataController::EnergyCountStartRecovery;
    if (auto* text = _timerText.get()) text->gameObject()->SetActive(below);
    if (!below) {
        // At the threshold or above, the handle is emptied too, so TimerRunning turns false and a
        // later drop can start a new routine.
        if (_timerRoutine) RoutineExecutor::Stop(_timerRoutine);
        _timerRoutine = {};
        return;
    }
    // A live routine is left alone, so repeated updates do not stack countdowns.
    if (!_timerRoutine || !_timerRoutine.IsRunning())
        _timerRoutine = RoutineExecutor::GlobalExecute(TimerRoutine(engine::Ref<UITopBarEnergy>(this)));
}

engine::Routine UITopBarEnergy::TimerRoutine(engine::Ref<UITopBarEnergy> self) {
    while (self) {
        PlayerDataController* wallet = Wallet();
        if (!wallet || wallet->EnergyCount() >= PlayerDataController::EnergyCountStartRecovery) {
            // Clears the handle from inside, since no CheckTimer call need follow the last
            // recovered point.
            self->_timerRoutine = {};
            co_return;
        }
        if (auto* text = self->_timerText.get())
            text->text = std::to_string(static_cast<int>(wallet->EnergyRecoverTimeLeft() * 60));
        co_await engine::WaitForSeconds(1);
    }
}

void UITopBarEnergy::OnDestroyed() {
    if (_timerRoutine) RoutineExecutor::Stop(_timerRoutine);
    _timerRoutine = {};
    IUITopBarValue::OnDestroyed();
}

void UITopBarEnergy::PlayAddEnergyTest() { PlayAddCoinsCount(25, 1, false); }

void UITopBarEnergy::OnButtonClicked() {
    IUITopBarValue::OnButtonClicked();
    UIAddEnergyScreen::Show(EShopReason::normal, true, false);
}

}  // namespace game
