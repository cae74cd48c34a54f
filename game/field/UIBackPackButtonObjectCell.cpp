/*
 * Binds a draggable view to one stored object and builds the template such views are copied from.
 * The strip initializes a view for each object it shows and passes in the callbacks that handle
 * release, drag and click. The same view can later be initialized again for another object.
 */
#include "game/field/UIBackPackButtonObjectCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIBackPackButtonObjectCell::Initialize(engine::RectTransform* canvasRect, GetSpriteDelegate getSprite,
                                            FieldObjectCell* obj, ReleaseObjectDelegate release,
                                            OnBeginDragDelegate begin, OnEndDragDelegate end, OnClickDelegate click) {
    // The base goes first, so the callbacks set below stand whatever it does, and the view is
    // refreshed once everything is in place.
    UIDraggableObjectCell::Initialize(canvasRect, std::move(getSprite), obj);
    _releaseObject = std::move(release);
    _onBeginDrag = std::move(begin);
    _onEndDrag = std::move(end);
    _onClickDelegate = std::move(click);
    UpdateView();
}

UIBackPackButtonObjectCell* UIBackPackButtonObjectCell::BuildTemplate(engine::GameObject* parent,
                                                                      engine::Vector2 cellSize) {
    auto* root = engine::RectTransform::Create("BackpackCell", parent);
    root->set_sizeDelta(cellSize);
    // A clear backing catches the pointer over the whole cell, not only over the icon's pixels.
    auto* back = root->gameObject()->AddComponent<engine::Image>();
    back->sprite = "strip_cell";

    auto* cell = root->gameObject()->AddComponent<UIBackPackButtonObjectCell>();
    cell->BuildStripParts(root->gameObject());
    // Switched off because the template is only a pattern to copy, not a cell to be shown.
    root->gameObject()->SetActive(false);
    return cell;
}

}  // namespace game
