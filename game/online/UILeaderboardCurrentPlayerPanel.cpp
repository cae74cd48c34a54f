/*
 * Moves the player's pinned row along with the list cell that shows the same row. Initialize
 * subscribes to the scroll view and works out how far up and down the panel may go; from then on
 * the list's events drive it, one naming the cell to follow and one reporting each scroll. Both
 * end in SyncPositions, which copies the cell's place and clamps it to the limits. The row's
 * content and visibility belong to the inner cell.
 */
#include "game/online/UILeaderboardCurrentPlayerPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/online/UILeaderboardCellItem.h"
#include "game/online/UILeaderboardScrollView.h"

namespace game {

engine::RectTransform* UILeaderboardCurrentPlayerPanel::Rect() const {
    if (auto* rect = _rectTransform.get()) return rect;
    return engine::RectTransform::Of(gameObject());
}

void UILeaderboardCurrentPlayerPanel::Initialize(UILeaderboardScrollView* scrollView) {
    // Pages call this on each reload, so the old listeners go first; otherwise one scroll would be
    // handled several times.
    if (auto* old = _scrollView.get()) {
        old->onChangeMainCellItemRectTransform.RemoveListener(this);
        old->onPositionChanged.RemoveListener(this);
    }
    _scrollView = engine::Ref<UILeaderboardScrollView>(scrollView);
    _mainTargetRectTransform = nullptr;
    if (!scrollView) return;
    scrollView->onChangeMainCellItemRectTransform.AddListener(
        this, [this](engine::RectTransform* rect) { OnChangeMainCellItemRectTransform(rect); });
    scrollView->onPositionChanged.AddListener(this, [this](float position) { OnPositionChanged(position); });
    auto* rect = Rect();
    // With a 1000 high viewport, a 160 high panel and the factor 0.25 this is 500 - 40 = 460. At
    // the limit the panel reaches 40 units past the edge. The result must not be negative, because
    // std::clamp needs ordered limits.
    const float h = scrollView->ViewportSize() * 0.5f - rect->size().y * _limitFactor;
    _limits = {-h, h};
    // Rests at the lower edge until the list reports a cell to follow.
    rect->set_anchoredPosition({rect->anchoredPosition().x, -h});
}

void UILeaderboardCurrentPlayerPanel::OnDestroy() {
    if (auto* list = _scrollView.get()) {
        list->onChangeMainCellItemRectTransform.RemoveListener(this);
        list->onPositionChanged.RemoveListener(this);
    }
}

// A null rectangle means that no cell shows the player's row any more.
void UILeaderboardCurrentPlayerPanel::OnChangeMainCellItemRectTransform(engine::RectTransform* rect) {
    if (IsDestroyed()) return;
    // The cell that leaves still stands where the scroll put it: after a jump the panel's own
    // place is stale, so it first takes the cell's last one.
    if (!rect) SyncPositions(_mainTargetRectTransform.get(), Rect(), _limits);
    _mainTargetRectTransform = engine::Ref<engine::RectTransform>(rect);
    if (rect) {
        SyncPositions(rect, Rect(), _limits);
        return;
    }
    // Out of view: to the nearer edge (a tie goes to the lower one).
    auto* own = Rect();
    const float y = own->anchoredPosition().y;
    // With limits of -460 and 460 and y = 100 the distances are 560 and 360, so the panel goes to
    // the upper edge.
    const float to = std::abs(y - _limits.x) <= std::abs(y - _limits.y) ? _limits.x : _limits.y;
    own->set_anchoredPosition({own->anchoredPosition().x, to});
}

// The scroll value is not needed, as the followed cell's transform already reflects it. With
// nothing followed the call does nothing.
void UILeaderboardCurrentPlayerPanel::OnPositionChanged(float /*position*/) {
    SyncPositions(_mainTargetRectTransform.get(), Rect(), _limits);
}

void UILeaderboardCurrentPlayerPanel::SyncPositions(engine::RectTransform* from, engine::RectTransform* to,
                                                    engine::Vector2 limits) {
    if (!from || !to) return;
    // The cell's place in the panel's parent, which centres the panel on the list.
    auto* parent = to->parent();
    // Cell and panel have different parents, so the place travels through world space.
    engine::Vector3 at = parent ? parent->InverseTransformPoint(from->position()) : from->position();
    to->set_anchoredPosition({at.x, std::clamp(at.y, limits.x, limits.y)});
}

void UILeaderboardCurrentPlayerPanel::UpdateContent(const LeaderboardItemData& row) {
    _row = row;
    if (auto* cell = _cellItem.get()) cell->UpdateContent(row);
}

void UILeaderboardCurrentPlayerPanel::SetVisible(bool visible) {
    if (auto* cell = _cellItem.get()) cell->SetVisible(visible);
}

bool UILeaderboardCurrentPlayerPanel::IsVisible() const {
    auto* cell = _cellItem.get();
    // Asks the whole hierarchy: a lit cell on a hidden page counts as not visible.
    return cell && cell->gameObject()->activeInHierarchy();
}

}  // namespace game
