#pragma once
// A stored object in the backpack strip: a draggable view with no state of its own.
#include "game/field/UIDraggableObjectCell.h"

namespace game {

class UIBackPackButtonObjectCell : public engine::ClonableComponent<UIBackPackButtonObjectCell, UIDraggableObjectCell> {
public:
    UIBackPackButtonObjectCell() = default;
    UIBackPackButtonObjectCell(const UIBackPackButtonObjectCell&) = default;

    using UIDraggableObjectCell::Initialize;
    void Initialize(engine::RectTransform* canvasRect, GetSpriteDelegate getSprite, FieldObjectCell* obj,
                    ReleaseObjectDelegate release, OnBeginDragDelegate begin, OnEndDragDelegate end,
                    OnClickDelegate click);

    // The inactive view template: icon, locked look, mark.
    static UIBackPackButtonObjectCell* BuildTemplate(engine::GameObject* parent, engine::Vector2 cellSize);
};

}  // namespace game
