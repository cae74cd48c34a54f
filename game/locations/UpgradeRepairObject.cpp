/*
 * Applies slot states to an object that is either switched on or off at once or plays its repair
 * animation. SetState is the entry point; HasAnimation and the length query answer for the same
 * AnimState, so they agree with what SetState would play.
 */
#include "game/locations/UpgradeRepairObject.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "game/locations/EUpgradeItemFlagExtension.h"

namespace game {

int UpgradeRepairObject::UpgradeAnimHash() const { return engine::AnimatorController::StringToHash(UpgradeAnim); }

// A state outside OnState still counts as active while the object has yet to arrive at AnimState,
// so the repair animation has something to play on.
bool UpgradeRepairObject::IsInactiveUpgradeState(EUpgradeState state) {
    if (EUpgradeItemFlagExtension::Contains(OnState, state)) return false;
    return AnimState == CurrentState() || state != AnimState;
}

// The callback travels only with the animation; on the other paths it is not called, and false
// means that nothing visible was changed, though the state is recorded.
bool UpgradeRepairObject::SetState(EUpgradeState state, bool immediate, Action callback) {
    bool result = false;
    if (immediate) {
        SetActiveObject(EUpgradeItemFlagExtension::Contains(OnState, state));
        result = true;
    } else if (state == AnimState) {
        PlayAnimation(UpgradeAnimHash(), std::move(callback));
        result = true;
    }
    SetCurrentState(state);
    return result;
}

bool UpgradeRepairObject::HasAnimation(EUpgradeState upgradeState) { return upgradeState == AnimState; }

float UpgradeRepairObject::GetLengthAnimation(EUpgradeState upgradeState) {
    return HasAnimation(upgradeState) ? GetLengthAnimation(UpgradeAnimHash()) : 0.f;
}

}  // namespace game
