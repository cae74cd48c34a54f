/*
 * Keeps a titles view in step with a pager by listening to the pager's scroll position and copying
 * its horizontal part. Activate and Deactivate must get the same paginator, as the listener is
 * added to and removed from that paginator's scroll view.
 */
#include "game/screens/ScrollPaginatorTitles.h"

#include "game/screens/ScrollPaginator.h"

namespace game {

void ScrollPaginatorTitles::Activate(ScrollPaginator* paginator) {
    _activated = true;
    if (!paginator || !paginator->ScrollRect()) return;
    engine::Ref<ScrollPaginatorTitles> self(this);
    paginator->ScrollRect()->onValueChanged.AddListener(this, [self](engine::Vector2 position) {
        if (auto* t = self.get()) t->OnPageScrollRectValueChanged(position);
    });
}

void ScrollPaginatorTitles::Deactivate(ScrollPaginator* paginator) {
    _activated = false;
    if (paginator && paginator->ScrollRect()) paginator->ScrollRect()->onValueChanged.RemoveListener(this);
}

void ScrollPaginatorTitles::SetScrollRectPosition(float position) {
    if (auto* scroll = _scrollRect.get()) scroll->set_horizontalNormalizedPosition(position);
}

void ScrollPaginatorTitles::OnPageScrollRectValueChanged(engine::Vector2 position) {
    if (_activated) SetScrollRectPosition(position.x);
}

void ScrollPaginatorTitles::SetPagesCount(int pagesCount) {
    engine::RectTransform* content = _contentRectTransform.get();
    if (!content) return;
    content->set_pivot({0, 0.5f});
    // Anchors beyond 1 stretch the content past its parent: 4 pages span 0 to 4, four parent
    // widths, given the zero size delta below.
    content->SetAnchors({0, 0}, {static_cast<float>(pagesCount), 1});
    content->set_anchoredPosition({0, 0});
    content->set_sizeDelta({0, 0});
}

}  // namespace game
