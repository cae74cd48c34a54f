/*
 * Turns the event system's drag callbacks into movement of the view and delegate calls to its
 * owner. OnBeginDrag stores the gap between view and pointer, OnDrag keeps that gap, and OnEndDrag
 * reports the drop. While the drag flag is set, clicks are swallowed.
 */
#include "game/field/UIDraggableObjectCell.h"

#include "engine/ui/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/field/FieldObjectCell.h"
#include "game/screens/CamerasController.h"

namespace game {

UIDraggableObjectCell::UIDraggableObjectCell(const UIDraggableObjectCell& o) : ClonableComponent(o) {}

void UIDraggableObjectCell::Initialize(engine::RectTransform* canvasRect, GetSpriteDelegate getSprite,
                                       FieldObjectCell* obj) {
    UIBaseObjectCell::Initialize(std::move(getSprite), obj);
    auto* cameras = CamerasController::Instance();
    _uiCamera = engine::Ref<engine::Camera>(cameras ? cameras->GetCamera(CamerasController::ECameraType::UI) : nullptr);
    _canvasRect = engine::Ref<engine::RectTransform>(canvasRect);
}

// The order is end, begin, drag. All three types are the same std::function, so swapped arguments
// still compile.
void UIDraggableObjectCell::SetDragDelegates(OnEndDragDelegate end, OnBeginDragDelegate begin, OnDragDelegate drag) {
    _onEndDrag = std::move(end);
    _onBeginDrag = std::move(begin);
    _onDrag = std::move(drag);
}

void UIDraggableObjectCell::Release() {
    // Cleared before the release delegate runs, so the owner gets back a view that no longer
    // counts as dragged.
    CancelDrag();
    UIBaseObjectCell::Release();
}

void UIDraggableObjectCell::Clicked() {
    if (!_dragging) UIBaseObjectCell::Clicked();
}

bool UIDraggableObjectCell::PointerWorldPosition(const engine::PointerEventData& eventData,
                                                 engine::Vector3& world) const {
    // The canvas maps through its own camera (the interface camera, or none for an overlay).
    const engine::RectTransform* rect = _canvasRect ? _canvasRect.get() : nullptr;
    if (!rect) return false;
    return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, eventData.position, world);
}

void UIDraggableObjectCell::OnBeginDrag(engine::PointerEventData& eventData) {
    FieldObjectCell* obj = GetFieldObjectCell();
    if (!obj || !obj->ActiveAndAvailbale()) return;
    _dragging = true;
    _lastPointerPosition = eventData.position;
    // Runs before the offset is measured, because the owner may change the view's parent here.
    if (_onBeginDrag) _onBeginDrag(this);
    engine::Vector3 world;
    // With the view at x 5 and the pointer at 4, the offset is 1; a pointer at 6 later puts the
    // view at 7.
    if (PointerWorldPosition(eventData, world)) _dragOffset = transform()->position() - world;
    else _dragOffset = engine::Vector3::zero();
    transform()->SetAsLastSibling();
}

void UIDraggableObjectCell::OnDrag(engine::PointerEventData& eventData) {
    FieldObjectCell* obj = GetFieldObjectCell();
    if (!obj || !obj->ActiveAndAvailbale()) return;
    _lastPointerPosition = eventData.position;
    engine::Vector3 world;
    if (PointerWorldPosition(eventData, world)) transform()->set_position(world + _dragOffset);
    if (_onDrag) _onDrag(this);
}

void UIDraggableObjectCell::OnEndDrag(engine::PointerEventData& eventData) {
    FieldObjectCell* obj = GetFieldObjectCell();
    if (!obj || !obj->ActiveAndAvailbale() || !_dragging) return;
    _lastPointerPosition = eventData.position;
    // Cleared before the delegate, so the owner's drop handling already sees Dragging() as false.
    _dragging = false;
    if (_onEndDrag) _onEndDrag(this);
}

}  // namespace game
