#pragma once
// One page of a paged scroll view (ScrollPaginator); the base of the pages of other screens. A page
// is shown by its own canvas when it has one, else by its object, and reports its switches.
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace game {

class ScrollPaginatorPage : public engine::ClonableComponent<ScrollPaginatorPage> {
public:
    // Set by the builder; the page's own object and rectangle when left empty.
    engine::Ref<engine::GameObject> _sceneObject;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Canvas> _canvas;
    // The page's title inside the titles view, when there is one.
    engine::Ref<engine::RectTransform> _titleRectTransform;

    bool IsOpen = false;
    engine::UiEvent<bool> onSetActive;
    engine::UiEvent<bool> onSetVisible;
    engine::UiEvent<bool> ontSetState;

    engine::GameObject* SceneObject() const;
    engine::RectTransform* Rect() const;
    // The page's object is on by itself.
    bool IsActive() const;
    // The midpoint of the page's anchors, in fractions of the content.
    engine::Vector2 AnchoredCenter() const;

    virtual void Initialize() {}
    virtual void SetActive(bool active);
    virtual void SetVisible(bool visible);
    virtual void OnOpen();
    virtual void OnClose();
    virtual void SetAnchored(engine::Vector2 anchorMin, engine::Vector2 anchorMax, bool resetSize);

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = ScrollPaginatorPage;
        return std::tuple{&T::_sceneObject, &T::_rectTransform, &T::_canvas, &T::_titleRectTransform};
    }
};

}  // namespace game
