/*
 * Scores how closely a chest filling fits a reward bundle and renames the filling's main object
 * while it is chosen. Scoring reads a set built lazily from the item list.
 */
#include "game/rewards/FillingItemUI.h"

#include <limits>

#include "engine/core/CloneRefs.h"
#include "engine/core/GameObject.h"
#include "game/rewards/RewardModel.h"

namespace game {

// Built on the first call and then kept, so later changes to _items have no effect.
const std::set<EInventoryItem>& FillingItemUI::ItemsSet() const {
    if (!_itemsSetBuilt) {
        _itemsSet = std::set<EInventoryItem>(_items.begin(), _items.end());
        _itemsSetBuilt = true;
    }
    return _itemsSet;
}

// Lower is tighter: for a bundle of COINS, {COINS} scores 1, {COINS, GEM} 2 and {GEM} the int
// maximum. Null entries are skipped.
int FillingItemUI::CheckState(const RewardModel& bundle) const {
    const auto& set = ItemsSet();
    for (const auto& entry : bundle.RewardItems)
        if (entry && !set.count(entry->EntityType())) return std::numeric_limits<int>::max();
    return static_cast<int>(set.size());
}

void FillingItemUI::SetState(bool on) {
    if (auto* go = _mainSceneObject.get()) {
        if (on) {
            // Chosen twice in a row, the name it had before the first is kept.
            if (go->name() != _activeName) _currentName = go->name();
            if (!_activeName.empty()) go->set_name(_activeName);
        } else if (!_currentName.empty()) {
            go->set_name(_currentName);
        }
    }
    IChestStyleItem::SetState(on);
}

void FillingItemUI::RemapRefs(const engine::CloneMap& map) { engine::RemapCloneRefs(*this, map); }

}  // namespace game
