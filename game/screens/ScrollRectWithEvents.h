#pragma once
// The toolkit's scroll view with its three drag steps announced: each handler first does the
// scroll view's own work, then raises its event with the pointer data.
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"

namespace game {

class ScrollRectWithEvents : public engine::ClonableComponent<ScrollRectWithEvents, engine::ScrollRect> {
public:
    engine::UiEvent<engine::PointerEventData&> onBeginDrag;
    engine::UiEvent<engine::PointerEventData&> onDrag;
    engine::UiEvent<engine::PointerEventData&> onEndDrag;

    void OnBeginDrag(engine::PointerEventData& eventData) override {
        ScrollRect::OnBeginDrag(eventData);
        onBeginDrag.Invoke(eventData);
    }
    void OnDrag(engine::PointerEventData& eventData) override {
        ScrollRect::OnDrag(eventData);
        onDrag.Invoke(eventData);
    }
    void OnEndDrag(engine::PointerEventData& eventData) override {
        ScrollRect::OnEndDrag(eventData);
        onEndDrag.Invoke(eventData);
    }
};

}  // namespace game
