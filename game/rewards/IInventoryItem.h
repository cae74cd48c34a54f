#pragma once
// Something an inventory kind can do when used; nothing implements it yet.
#include <functional>

#include "game/rewards/EInventoryItem.h"

namespace game {

class IInventoryItem {
public:
    virtual ~IInventoryItem() = default;
    virtual bool Execute(EInventoryItem kind, bool checkCompleted, std::function<void()> callback) = 0;
};

}  // namespace game
