#pragma once
// The common upgrade object: a list of looks, each shown in a set of slot states. Set at once, the
// looks of the state are switched on and the others off; animated, the look that newly comes into
// view plays its animator state (the animation does the visual change) or, for NoAnim, is switched
// on. A placeholder carries its looks' states here and the looks themselves on the object it makes.
#include <utility>
#include <vector>

#include "game/locations/IUpgradeItem.h"
#include "game/locations/UpgradeObjectWithFlag.h"

namespace game {

class UpgradeItemCell : public IUpgradeItem {
public:
    // Set by the builder.
    std::vector<UpgradeObjectWithFlag> _upgradesWithFlags;

    EUpgradeState CurrentState() const override { return _currentState; }
    void SetCurrentState(EUpgradeState state) override;
    void OnEnabled() override;
    bool IsInactiveUpgradeState(EUpgradeState state) override;
    bool SetState(EUpgradeState state, bool immediate, Action callback) override;
    using IUpgradeItem::GetLengthAnimation;
    using IUpgradeItem::HasAnimation;
    bool HasAnimation(EUpgradeState upgradeState) override;
    float GetLengthAnimation(EUpgradeState upgradeState) override;

    // Itself when real, else the cell on the object the placeholder makes (made now if needed).
    virtual UpgradeItemCell* RuntimeItem();
    virtual bool ContainsActiveItemsForState(EUpgradeState state);
    virtual void EnableInteractiveAnimators(EUpgradeState state);
    virtual void DisableInteractiveAnimators();
    // The first look of the runtime item shown at `state` but not at the current state.
    virtual const UpgradeObjectWithFlag* GetUpgradeObject(EUpgradeState state);

    // The runtime item's looks (none when it cannot be made).
    const std::vector<UpgradeObjectWithFlag>& UpgradesWithFlags();
    void PlayInteractive(bool interactive);

private:
    engine::Ref<UpgradeItemCell> _runtimeItem;
    std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> _states;
};

}  // namespace game
