#pragma once
// The root of a location's scene object: its upgrade objects in update order and, per slot, the
// animation lengths of its steps. Given the slot states it works out which objects change, queues
// the changes, and times the end of the longest animation.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"

namespace game {

class IUpgradeItem;
class LocationUpgradesItems;

class LocationUpgradesViewController : public engine::Component {
public:
    using Action = std::function<void()>;

    // Set by the builder.
    int _locationIndex = 0;
    std::vector<engine::Ref<IUpgradeItem>> _upgradeItemCells;
    // Entry k: the length of the animation that brings the slot to state k + 1.
    std::vector<float> _animsLength0List, _animsLength1List, _animsLength2List, _animsLength3List, _animsLength4List;

    bool HasUpgrades() const { return !_upgradeItemCells.empty(); }
    // Sets the objects at once (`initial`) or queues their changes; `callback` runs once the
    // longest animation of the changes is over. True when an object changed.
    bool SetState(const LocationUpgradesItems& slots, bool initial, Action callback);
    void ApplyCellsStates();
    float AnimLength(EUpgradeItem slot, EUpgradeState state) const;
    size_t QueuedChanges() const { return _changeCellsQueue.size(); }

    // The highest state each slot's objects were set to (Empty for a slot none of them follows).
    std::vector<EUpgradeState> ShownStates() const;

    void OnEnable() override { _changeCellsQueue.clear(); }

private:
    const std::vector<float>& LengthList(EUpgradeItem slot) const;

    std::deque<Action> _changeCellsQueue;
};

}  // namespace game
