/*
 * Fills a reward cell through the base class and then switches off its chain level and count;
 * Build assembles such a cell in code.
 */
#include "game/screens/UILevelRewardObjectCell.h"

namespace game {

void UILevelRewardObjectCell::Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked) {
    UIBaseObjectCellOnScreen::Initialize(model, std::move(onButtonClicked));
    // Comes after the base call, so both end up off whatever it did.
    if (auto* level = _chainLevel.get()) level->gameObject()->SetActive(false);
    if (auto* count = _count.get()) count->gameObject()->SetActive(false);
}

UILevelRewardObjectCell* UILevelRewardObjectCell::Build(engine::GameObject* parent, engine::Vector2 cellSize) {
    engine::GameObject* root = MakeRoot("LevelRewardObjectCell", parent, cellSize);
    auto* cell = root->AddComponent<UILevelRewardObjectCell>();
    BuildParts(cell, root, cellSize, false);
    return cell;
}

}  // namespace game
