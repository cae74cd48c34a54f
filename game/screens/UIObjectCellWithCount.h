#pragma once
// A reward list entry with its count (timed-event rewards, special offers), optionally with an info button.
#include "game/screens/UIBaseObjectCellOnScreen.h"

namespace game {

class UIObjectCellWithCount : public engine::ClonableComponent<UIObjectCellWithCount, UIBaseObjectCellOnScreen> {
public:
    bool _addPlusToCount = false;

    using UIBaseObjectCellOnScreen::Initialize;
    void Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked, int count, bool showInfoButton);

    // The button is a small info button in the corner.
    static UIObjectCellWithCount* Build(engine::GameObject* parent, engine::Vector2 cellSize = kCellSize);
};

}  // namespace game
