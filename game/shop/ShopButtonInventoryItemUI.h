#pragma once
// One content line of a pack button: the count of one reward kind, hidden when the pack has none
// of it (unless the line is told to stay as laid out).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class RewardItem;

class ShopButtonInventoryItemUI : public engine::Component {
public:
    // Null means none of the kind: count 0.
    void SetRewardItem(const RewardItem* item);
    virtual void SetActive(bool active);

    engine::Ref<engine::Text> _countText;
    bool _disableIfNone = true;
};

}  // namespace game
