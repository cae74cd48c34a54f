#pragma once
// One reward object of the level popup: icon and name, without level or count.
#include "game/screens/UIBaseObjectCellOnScreen.h"

namespace game {

class UILevelRewardObjectCell
    : public engine::ClonableComponent<UILevelRewardObjectCell, UIBaseObjectCellOnScreen> {
public:
    void Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked);
    static UILevelRewardObjectCell* Build(engine::GameObject* parent, engine::Vector2 cellSize = kCellSize);
};

}  // namespace game
