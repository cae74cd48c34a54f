#pragma once
// An object that stands while its slot is in the states of `OnState` (rubble, weeds, scaffolding)
// and plays its repair animation once, on the step that arrives at `AnimState`; after that step it
// is gone.
#include <string>

#include "game/locations/EUpgradeItemFlag.h"
#include "game/locations/IUpgradeItem.h"

namespace game {

class UpgradeRepairObject : public IUpgradeItem {
public:
    // Set by the builder.
    std::string UpgradeAnim;
    EUpgradeItemFlag OnState = EUpgradeItemFlag::Zero;
    EUpgradeState AnimState = EUpgradeState::None;

    bool IsInactiveUpgradeState(EUpgradeState state) override;
    bool SetState(EUpgradeState state, bool immediate, Action callback) override;
    using IUpgradeItem::GetLengthAnimation;
    using IUpgradeItem::HasAnimation;
    bool HasAnimation(EUpgradeState upgradeState) override;
    float GetLengthAnimation(EUpgradeState upgradeState) override;

    int UpgradeAnimHash() const;
};

}  // namespace game
