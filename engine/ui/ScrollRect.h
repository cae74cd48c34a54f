#pragma once
// A scroll view: its content rectangle moves inside the viewport (its own rectangle when no viewport
// is set) by dragging, with inertia after release (velocity * decelerationRate^seconds), elastic
// rubber-banding past the edges (springing back over about `elasticity` seconds) or hard clamping.
// Content smaller than the viewport does not scroll. Runs on unscaled time in LateUpdate.
//
// The drag handlers are public and virtual: an inner view that decides a drag is not its own can
// forward OnBeginDrag / OnDrag / OnEndDrag to a parent ScrollRect (or set pointerDrag in its
// begin-drag handler, and the event system hands the drag over).
#include <tuple>

#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public ClonableComponent<ScrollRect, UIBehaviour>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1;      // canvas units per unit of scroll delta
    UiEvent<Vector2> onValueChanged;  // the normalized position, when it changed this frame

    // 0..1 per axis: 0 left / bottom, 1 right / top.
    Vector2 normalizedPosition();
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition();
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    Vector2 velocity() const { return _velocity; }
    void set_velocity(Vector2 v) { _velocity = v; }
    bool isDragging() const { return _dragging; }
    void StopMovement() { _velocity = {}; }
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() { return std::tuple{&ScrollRect::content, &ScrollRect::viewport}; }

    // The spring the elastic return uses (critically damped).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
    static float RubberDelta(float overStretching, float viewSize);

protected:
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();

private:
    Rect ContentBoundsInView() const;

    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Rect _viewBounds;
    Rect _contentBounds;
    Vector2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _prevPosition;
    Rect _prevViewBounds;
    Rect _prevContentBounds;
};

}  // namespace engine
