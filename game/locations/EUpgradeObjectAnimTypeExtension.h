#pragma once
// The animator state an animation type plays, by the hash of its name.
#include "game/locations/EUpgradeObjectAnimType.h"

namespace game {

class EUpgradeObjectAnimTypeExtension {
public:
    // The state names the upgrade objects' animators carry.
    static constexpr const char* DeployObjectName = "DeployObject";
    static constexpr const char* UpgradeObject1Name = "UpgradeObject1";
    static constexpr const char* UpgradeObject2Name = "UpgradeObject2";
    static constexpr const char* UpgradeObject3Name = "UpgradeObject3";

    // The hash of "DeployObject", "UpgradeObject1".."3" for those types; -1 for every other type.
    static int GetAnimationName(EUpgradeObjectAnimType type);
    // The state name behind GetAnimationName, empty for the other types.
    static const char* StateName(EUpgradeObjectAnimType type);
};

}  // namespace game
