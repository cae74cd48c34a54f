#pragma once
// One page dot of a paged scroll view: a button with a highlight that slides towards a neighbouring
// dot while a swipe moves between the two pages.
#include <functional>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ScrollPaginatorToggler : public engine::ClonableComponent<ScrollPaginatorToggler> {
public:
    using Callback = std::function<void(ScrollPaginatorToggler*)>;

    // Set by the builder.
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _activeImageTransform;
    engine::Ref<engine::Image> _activeImage;

    virtual void OnCreated();
    // `distance`: the gap between two dots; the highlight slides its own width plus that far.
    virtual void Initialize(float distance, Callback callback);
    virtual void SetStatus(bool status, bool resetPosition);
    virtual void SetPosition(bool right, float position);
    virtual engine::Vector2 GetAnchoredPosition(bool right, float position) const;
    virtual void OnButtonClick();

    bool IsHighlighted() const;
    engine::Vector2 MinPosition() const { return _minPosition; }

    void Awake() override { OnCreated(); }
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = ScrollPaginatorToggler;
        return std::tuple{&T::_button, &T::_activeImageTransform, &T::_activeImage};
    }

private:
    Callback _callback;
    engine::Vector2 _minPosition{0, 0};
};

}  // namespace game
