/*
 * Draws one chain step from its flags and builds the cell that shows it. Selected puts the icon on
 * the selected back, opened shows the icon without that back, and neither leaves the inactive back
 * with no icon.
 */
#include "game/screens/UIChainObjectCell.h"

#include "game/screens/ScreenBuild.h"

namespace game {

namespace {
// Also sets how far the arrow stands out: 48 * 0.6 = 28.8 units from the cell's right edge.
constexpr float kArrowSize = 48;
}

void UIChainObjectCell::Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked, bool opened,
                                   bool selected, bool showArrowToNextObject) {
    UIBaseObjectCellOnScreen::Initialize(model, std::move(onButtonClicked));
    // A chest is a generator too, but its chain shows no generator mark.
    ShowGenMark(opened && model.IsGen && model.InventoryItem != EInventoryItem::CHEST);
    // Selected wins over undiscovered: with opened false and selected true, the inactive back is
    // hidden and the icon shows.
    SetShown(_inactiveBack, !selected && !opened);
    if (_objectIcon) _objectIcon->gameObject()->SetActive(selected || opened);
    SetShown(_selectedObjectBack, selected);
    SetShown(_arrowToNextObjectGO, showArrowToNextObject);
}

UIChainObjectCell* UIChainObjectCell::Build(engine::GameObject* parent, engine::Vector2 cellSize) {
    engine::GameObject* root = MakeRoot("ChainObjectCell", parent, cellSize);
    auto* cell = root->AddComponent<UIChainObjectCell>();
    BuildParts(cell, root, cellSize, false);
    // Between this step and the next one.
    auto* arrow = ScreenBuild::Picture("ArrowToNext", root, {1, 0.5f}, {kArrowSize * 0.6f, 0}, {kArrowSize, kArrowSize},
                                       "arrow_right");
    arrow->gameObject()->SetActive(false);
    cell->_arrowToNextObjectGO = engine::Ref<engine::GameObject>(arrow->gameObject());
    return cell;
}

}  // namespace game
