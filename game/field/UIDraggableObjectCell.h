#pragma once
// An object view that can be dragged: the engine's event system drives OnBeginDrag/OnDrag/OnEndDrag,
// pointer positions go screen -> canvas -> world through the interface camera.
#include <functional>
#include <tuple>

#include "engine/core/Math.h"
#include "game/field/UIBaseObjectCell.h"

namespace engine {
class Camera;
}

namespace game {

class UIDraggableObjectCell : public engine::ClonableComponent<UIDraggableObjectCell, UIBaseObjectCell>,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
public:
    using OnBeginDragDelegate = std::function<void(UIBaseObjectCell*)>;
    using OnEndDragDelegate = std::function<void(UIBaseObjectCell*)>;
    using OnDragDelegate = std::function<void(UIBaseObjectCell*)>;

    UIDraggableObjectCell() = default;
    UIDraggableObjectCell(const UIDraggableObjectCell& o);
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIDraggableObjectCell;
        return std::tuple_cat(UIBaseObjectCell::CloneRefs(), std::tuple{&T::_canvasRect});
    }

    void Initialize(engine::RectTransform* canvasRect, GetSpriteDelegate getSprite, FieldObjectCell* obj);
    void SetDragDelegates(OnEndDragDelegate end, OnBeginDragDelegate begin, OnDragDelegate drag);

    void Clicked() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    bool Dragging() const { return _dragging; }
    // A view whose object left mid-drag must not keep counting as dragged.
    void CancelDrag() { _dragging = false; }
    // Where the pointer of the running (or last) drag was, screen pixels.
    engine::Vector2 LastPointerPosition() const { return _lastPointerPosition; }
    void Release() override;

protected:
    // The pointer's world position on the canvas plane (local depth 0); false when it misses.
    bool PointerWorldPosition(const engine::PointerEventData& eventData, engine::Vector3& world) const;

    OnEndDragDelegate _onEndDrag;
    OnBeginDragDelegate _onBeginDrag;
    OnDragDelegate _onDrag;
    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::RectTransform> _canvasRect;
    bool _dragging = false;
    engine::Vector3 _dragOffset;
    engine::Vector2 _lastPointerPosition;
};

}  // namespace game
