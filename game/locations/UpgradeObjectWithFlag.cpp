/*
 * Answers whether a look belongs to a state and passes tap animation calls to its controller,
 * treating a missing object or controller as nothing to do.
 */
#include "game/locations/UpgradeObjectWithFlag.h"

#include "engine/core/GameObject.h"
#include "game/locations/EUpgradeItemFlagExtension.h"
#include "game/locations/UpgradeInteractiveController.h"

namespace game {

bool UpgradeObjectWithFlag::ActiveInHierarchy() const {
    auto* go = Object.get();
    return go && go->activeInHierarchy();
}

bool UpgradeObjectWithFlag::ContainsFlag(EUpgradeState state) const {
    return EUpgradeItemFlagExtension::Contains(Flag, state);
}

// False also when the controller itself declines to play, so true means the animation was
// triggered.
bool UpgradeObjectWithFlag::PlayInteractive(bool interactive) const {
    auto* controller = Interactive.get();
    return controller && controller->Play(interactive);
}

void UpgradeObjectWithFlag::EnableInteractive() const {
    if (auto* controller = Interactive.get()) controller->Enable();
}

void UpgradeObjectWithFlag::DisableInteractive() const {
    if (auto* controller = Interactive.get()) controller->Disable();
}

}  // namespace game
