/*
 * Maps an animation type to its animator state name, and that name to the hash the animator uses.
 */
#include "game/locations/EUpgradeObjectAnimTypeExtension.h"

#include "engine/anim/AnimatorController.h"

namespace game {

const char* EUpgradeObjectAnimTypeExtension::StateName(EUpgradeObjectAnimType type) {
    switch (type) {
        case EUpgradeObjectAnimType::DeployObject: return DeployObjectName;
        case EUpgradeObjectAnimType::UpgradeTo1: return UpgradeObject1Name;
        case EUpgradeObjectAnimType::UpgradeTo2: return UpgradeObject2Name;
        case EUpgradeObjectAnimType::UpgradeTo3: return UpgradeObject3Name;
        default: return "";
    }
}

int EUpgradeObjectAnimTypeExtension::GetAnimationName(EUpgradeObjectAnimType type) {
    const char* name = StateName(type);
    // An empty name marks a type that plays no state, such as NoAnim, and gives -1 instead of a
    // hash.
    return *name ? engine::AnimatorController::StringToHash(name) : -1;
}

}  // namespace game
