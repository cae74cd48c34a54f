#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value (or a filled image's amount follows it) and the
// handle sits at the value; both are placed by anchors inside their parents.
#include <tuple>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public ClonableComponent<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const;
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);
    // Re-places the fill and the handle (after changing the range or the rectangles).
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = Slider;
        return std::tuple_cat(Selectable::CloneRefs(), std::tuple{&T::fillRect, &T::handleRect});
    }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float _value = 0;
    Vector2 _offset;
};

}  // namespace engine
