#include "game/field/UIBackPackButtonObjectCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

std::unique_ptr<engine::Component> UIBackPackButtonObjectCell::Clone() const {
    return std::make_unique<UIBackPackButtonObjectCell>(*this);
}

void UIBackPackButtonObjectCell::Initialize(engine::RectTransform* canvasRect, GetSpriteDelegate getSprite,
                                            FieldObjectCell* obj, ReleaseObjectDelegate release,
                                            OnBeginDragDelegate begin, OnEndDragDelegate end, OnClickDelegate click) {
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

    auto* icon = engine::RectTransform::Create("Icon", root->gameObject());
    icon->SetLayout({0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0}, {0, 0});
    auto* iconImage = icon->gameObject()->AddComponent<engine::Image>();
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;

    auto* locked = engine::RectTransform::Create("Locked", root->gameObject());
    locked->SetLayout({0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0}, {0, 0});
    auto* lockedImage = locked->gameObject()->AddComponent<engine::Image>();
    lockedImage->preserveAspect = true;
    lockedImage->raycastTarget = false;
    lockedImage->color = engine::Color(0.45f, 0.45f, 0.45f, 1);
    locked->gameObject()->SetActive(false);

    auto* mark = engine::RectTransform::Create("Mark", root->gameObject());
    mark->SetLayout({1, 1}, {1, 1}, {-18, -18}, {36, 36});
    auto* markImage = mark->gameObject()->AddComponent<engine::Image>();
    markImage->sprite = "strip_quest_mark";
    markImage->raycastTarget = false;
    mark->gameObject()->SetActive(false);

    auto* cell = root->gameObject()->AddComponent<UIBackPackButtonObjectCell>();
    cell->_iconImage = iconImage;
    cell->_inactiveImage = lockedImage;
    cell->_markObject = mark->gameObject();
    root->gameObject()->SetActive(false);
    return cell;
}

}  // namespace game
