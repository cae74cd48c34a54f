#pragma once
// How a look of an upgrade object comes into view: the animator state it plays, hiding the whole
// object (SetInActive), or switched on at once (NoAnim).
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EUpgradeObjectAnimType : int32_t {
    NONE = -1,
    DeployObject = 0,
    UpgradeTo1 = 1,
    UpgradeTo2 = 2,
    UpgradeTo3 = 3,
    SetInActive = 4,
    NoAnim = 5
};

}  // namespace game

ENGINE_ENUM(game::EUpgradeObjectAnimType, NONE, DeployObject, UpgradeTo1, UpgradeTo2, UpgradeTo3, SetInActive, NoAnim)
