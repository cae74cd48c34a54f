#pragma once
// A second scroll view of page titles kept at a paged scroll view's position.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class ScrollPaginator;

class ScrollPaginatorTitles : public engine::Component {
public:
    // Set by the builder.
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _contentRectTransform;

    virtual void Activate(ScrollPaginator* paginator);
    virtual void Deactivate(ScrollPaginator* paginator);
    virtual void SetScrollRectPosition(float position);
    virtual void OnPageScrollRectValueChanged(engine::Vector2 position);
    // The titles' content becomes `pagesCount` views wide, as the pager's.
    void SetPagesCount(int pagesCount);

    bool Activated() const { return _activated; }

private:
    bool _activated = false;
};

}  // namespace game
