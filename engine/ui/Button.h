#pragma once
// A clickable selectable: onClick runs on a click (press and release over it, no drag between)
// while it is active and interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public ClonableComponent<Button, Selectable>, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UiEvent<>;
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it from code (with the same checks).
    void Press();
};

}  // namespace engine
