/*
 * Fills a reward cell whose number comes from the caller instead of the model. The base class
 * fills the common parts first, then the mark, count and button are adjusted, so this order must
 * stay.
 */
#include "game/screens/UIObjectCellWithCount.h"

#include <string>

namespace game {

void UIObjectCellWithCount::Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked, int count,
                                       bool showInfoButton) {
    UIBaseObjectCellOnScreen::Initialize(model, std::move(onButtonClicked));
    // A chest gets no generator mark here even if its model is a generator.
    ShowGenMark(model.IsGen && model.InventoryItem != EInventoryItem::CHEST);
    // The given count replaces the model's own.
    if (_count) _count->text = (_addPlusToCount ? "+" : "") + std::to_string(count);
    if (_button) _button->gameObject()->SetActive(showInfoButton);
}

UIObjectCellWithCount* UIObjectCellWithCount::Build(engine::GameObject* parent, engine::Vector2 cellSize) {
    engine::GameObject* root = MakeRoot("ObjectCellWithCount", parent, cellSize);
    auto* cell = root->AddComponent<UIObjectCellWithCount>();
    BuildParts(cell, root, cellSize, true);
    return cell;
}

}  // namespace game
