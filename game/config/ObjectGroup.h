#pragma once
// One chain: the rows of one Type sorted by ChainLevel.
#include <memory>
#include <string>
#include <vector>

#include "game/config/ObjectItemModel.h"

namespace game {

class ObjectGroup {
public:
    ObjectGroup() = default;
    // Sorts the rows by level (stable, so equal levels keep table order).
    explicit ObjectGroup(std::vector<const ObjectItemModel*> typedObjects);

    const std::vector<const ObjectItemModel*>& ObjectItems() const { return _objectItems; }
    int LastItemLevel() const { return _lastItemLevel; }

    bool GetNextLevelItem(int currentLevel, const ObjectItemModel*& nextObjectItem) const;
    std::string GetRandomObjectForSale() const;

private:
    std::vector<const ObjectItemModel*> _objectItems;
    int _lastItemLevel = 1;
};

}  // namespace game
