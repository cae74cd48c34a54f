#pragma once
// One look of an upgrade object: its scene object, the states it is shown in, how it comes into
// view, and its optional tap animation.
#include "engine/core/Object.h"
#include "game/locations/EUpgradeItemFlag.h"
#include "game/locations/EUpgradeObjectAnimType.h"
#include "game/locations/EUpgradeState.h"

namespace engine {
class GameObject;
}

namespace game {

class UpgradeInteractiveController;

struct UpgradeObjectWithFlag {
    engine::Ref<engine::GameObject> Object;
    EUpgradeItemFlag Flag = EUpgradeItemFlag::Zero;
    EUpgradeObjectAnimType AnimType = EUpgradeObjectAnimType::NONE;
    engine::Ref<UpgradeInteractiveController> Interactive;

    bool ActiveInHierarchy() const;
    bool ContainsFlag(EUpgradeState state) const;
    bool PlayInteractive(bool interactive) const;
    void EnableInteractive() const;
    void DisableInteractive() const;
};

}  // namespace game
