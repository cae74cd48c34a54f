/*
 * Sorts the rows of one chain by level once, then answers lookups by position, so a level doubles
 * as an index into the sorted rows.
 */
#include "game/config/ObjectGroup.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace game {

ObjectGroup::ObjectGroup(std::vector<const ObjectItemModel*> typedObjects) : _objectItems(std::move(typedObjects)) {
    std::stable_sort(_objectItems.begin(), _objectItems.end(),
                     [](const ObjectItemModel* a, const ObjectItemModel* b) { return a->ChainLevel < b->ChainLevel; });
    _lastItemLevel = _objectItems.empty() ? 1 : _objectItems.back()->ChainLevel;
}

// With levels 1, 2, 3, level 1 reads index 1, the level 2 row, and level 3 gives false and null.
// This holds while levels start at 1 without gaps.
bool ObjectGroup::GetNextLevelItem(int currentLevel, const ObjectItemModel*& nextObjectItem) const {
    nextObjectItem = nullptr;
    if (currentLevel == _lastItemLevel || currentLevel >= static_cast<int>(_objectItems.size())) return false;
    // A level below 1 has no row before it to merge from.
    if (currentLevel < 0) return false;
    nextObjectItem = _objectItems[static_cast<size_t>(currentLevel)];
    return true;
}

std::string ObjectGroup::GetRandomObjectForSale() const {
    if (_objectItems.empty()) return {};
    auto& random = engine::Runtime::Current().Rand();
    // Draws blindly rather than listing saleable rows first; the cap ends the search in a chain
    // with nothing to sell.
    for (int i = 0; i < 1000; ++i) {
        const ObjectItemModel* row = _objectItems[static_cast<size_t>(random.Range(0, static_cast<int>(_objectItems.size())))];
        if (row->CanBeInSale()) return row->Id;
    }
    return {};
}

}  // namespace game
