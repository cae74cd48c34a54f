/*
 * Shows an object wanted by a quest with one of two corner marks, depending on whether the caller
 * says it is present. The base class fills the common parts; Initialize then sets the generator
 * mark and switches the pair.
 */
#include "game/screens/UIQuestObjectCell.h"

#include "game/screens/ScreenBuild.h"

namespace game {

namespace {
constexpr float kMarkSize = 56;
}

void UIQuestObjectCell::Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked, bool existInGame) {
    UIBaseObjectCellOnScreen::Initialize(model, std::move(onButtonClicked));
    ShowGenMark(model.IsGen);  // chests included
    // The two marks get opposite states, so a filled cell never shows both.
    SetShown(_existMark, existInGame);
    SetShown(_nonExistMark, !existInGame);
}

UIQuestObjectCell* UIQuestObjectCell::Build(engine::GameObject* parent, engine::Vector2 cellSize) {
    engine::GameObject* root = MakeRoot("QuestObjectCell", parent, cellSize);
    auto* cell = root->AddComponent<UIQuestObjectCell>();
    BuildParts(cell, root, cellSize, false);
    // Both marks share one spot, 56 * 0.4 = 22.4 units in from the top right corner.
    const engine::Vector2 corner{-kMarkSize * 0.4f, -kMarkSize * 0.4f};
    auto* exist = ScreenBuild::Picture("ExistMark", root, {1, 1}, corner, {kMarkSize, kMarkSize}, "badge_check");
    auto* nonExist =
        ScreenBuild::Picture("NonExistMark", root, {1, 1}, corner, {kMarkSize, kMarkSize}, "widget_nonexist_mark");
    // Both stay off until Initialize learns which one applies.
    exist->gameObject()->SetActive(false);
    nonExist->gameObject()->SetActive(false);
    cell->_existMark = engine::Ref<engine::GameObject>(exist->gameObject());
    cell->_nonExistMark = engine::Ref<engine::GameObject>(nonExist->gameObject());
    return cell;
}

}  // namespace game
