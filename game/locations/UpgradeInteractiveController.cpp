/*
 * Drives the tap animation through the animator's parameters, doing nothing when no animator is
 * set.
 */
#include "game/locations/UpgradeInteractiveController.h"

#include "engine/anim/Animator.h"

namespace game {

void UpgradeInteractiveController::Enable() {
    if (auto* animator = _animator.get()) animator->set_enabled(true);
}

void UpgradeInteractiveController::Disable() {
    if (auto* animator = _animator.get()) animator->set_enabled(false);
}

bool UpgradeInteractiveController::Play(bool forward) {
    auto* animator = _animator.get();
    if (!animator || !_playOnClick) return false;
    // The animator may have been switched off by Disable. The direction is set before the trigger
    // so that the transition sees the new value.
    animator->set_enabled(true);
    animator->SetBool(_interactiveKey, forward);
    animator->SetTrigger(_playKey);
    return true;
}

}  // namespace game
