/*
 * Shows a long list with a small pool of cells that are rebound to other rows as the list scrolls.
 * The scroll position is the content's vertical offset, 0 at the top and growing downwards through
 * the rows. New data or a changed measure goes through Relayout, which resizes the content and
 * refreshes the cells; a scroll refreshes them and then tells the listeners. _cells and _cellIndex
 * run in parallel: entry k of the second is the row that cell k shows, or -1 while it is free.
 */
#include "game/online/UILeaderboardScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"

namespace game {

float UILeaderboardScrollView::ViewportSize() const {
    auto* scroller = _scroller.get();
    auto* view = scroller ? scroller->viewRect() : nullptr;
    return view ? view->size().y : 0.f;
}

// Zero and negative sizes become 1, so a row has a positive height.
void UILeaderboardScrollView::SetCellSize(float value) {
    _cellSize = std::max(1.f, value);
    Relayout();
}

void UILeaderboardScrollView::SetPaddingTop(float value) {
    _paddingTop = value;
    Relayout();
}

void UILeaderboardScrollView::SetPaddingBottom(float value) {
    _paddingBottom = value;
    Relayout();
}

void UILeaderboardScrollView::SetSpacing(float value) {
    _spacing = value;
    Relayout();
}

// Wires the listeners once, however often it is called. UpdateData calls it when needed, and
// RemapRefs clears the flag so that a copy wires itself.
void UILeaderboardScrollView::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _context.OnChangeMainCellItemRectTransform([this](engine::RectTransform* rect) { OnChangeMainCellItemRectTransform(rect); });
    if (auto* scroller = _scroller.get())
        scroller->onValueChanged.AddListener(this, [this](engine::Vector2) { OnScrollerPositionChanged(); });
    // The template only stands to be copied.
    if (auto* cell = _baseCellTemplate.get()) cell->gameObject()->SetActive(false);
}

void UILeaderboardScrollView::RemapRefs(const engine::CloneMap& map) {
    ClonableComponent::RemapRefs(map);
    // A copy wires its own scroller and context, and its copied cells share the copy's context.
    _initialized = false;
    for (auto& cell : _cells)
        if (auto* c = cell.get()) c->SetContext(&_context);
}

void UILeaderboardScrollView::OnDestroy() {
    // The tween and the scroll listener both reach back into this object, so they are stopped
    // before it goes.
    _scrollTween.Kill();
    if (auto* scroller = _scroller.get()) scroller->onValueChanged.RemoveListener(this);
}

void UILeaderboardScrollView::OnChangeMainCellItemRectTransform(engine::RectTransform* rect) {
    onChangeMainCellItemRectTransform.Invoke(rect);
}

// Initialises first because Relayout leaves the cells alone until that has happened; the rows
// would then be stored but not shown.
void UILeaderboardScrollView::UpdateData(const std::vector<LeaderboardItemData>& rows) {
    if (!_initialized) Initialize();
    _items = rows;
    Relayout();
}

// The remembered rect belongs to the former id, so it is cleared before the cells are bound again
// under the new one.
void UILeaderboardScrollView::SetMainItemId(const std::string& id) {
    _context.MainPlayFabId = id;
    _context.SetMainCellItemRectTransform(nullptr);
    RefreshCells(true);
}

float UILeaderboardScrollView::GetAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Upper: return 0.f;
        case Alignment::Lower: return 1.f;
        case Alignment::Middle:
        default: return 0.5f;
    }
}

// Gives the offset that puts a row at the wanted place in the view, not yet limited to the list's
// range. With no padding, rows of 100, a stride of 100 and a view of 500, row 10 starts at 1000:
// Upper gives 1000, Middle 1000 - 200 = 800, Lower 600.
float UILeaderboardScrollView::OffsetFor(int index, Alignment alignment) const {
    const float top = _paddingTop + static_cast<float>(index) * Stride();
    return top - GetAlignment(alignment) * (ViewportSize() - _cellSize);
}

// The target is worked out once at the start. The index is not checked, but SetScrollPosition
// limits each step, so a target beyond either end stops at that end.
void UILeaderboardScrollView::ScrollTo(int index, float duration, engine::Ease ease, Alignment alignment) {
    RefreshCells(true);
    _scrollTween.Kill();
    const float target = OffsetFor(index, alignment);
    if (duration <= 0) {
        SetScrollPosition(target);
        return;
    }
    // Leftover inertia would pull against the tween.
    if (auto* scroller = _scroller.get()) scroller->StopMovement();
    engine::Ref<UILeaderboardScrollView> self(this);
    _scrollTween = engine::Tweens::To<float>([self] { return self ? self->ScrollPosition() : 0.f; },
                                             [self](float v) {
                                                 if (auto* s = self.get()) s->SetScrollPosition(v);
                                             },
                                             target, duration);
    _scrollTween.SetEase(ease).SetTarget(gameObject());
}

void UILeaderboardScrollView::JumpTo(int index, Alignment alignment) {
    RefreshCells(true);
    // A tween still running would overwrite the jump on its next step.
    _scrollTween.Kill();
    if (auto* scroller = _scroller.get()) scroller->StopMovement();
    SetScrollPosition(OffsetFor(index, alignment));
}

// The index is not needed, as the forced refresh rebinds the cells in view.
void UILeaderboardScrollView::UpdateSelection(int /*index*/) { RefreshCells(true); }

float UILeaderboardScrollView::ScrollPosition() const {
    auto* scroller = _scroller.get();
    auto* content = scroller ? scroller->content.get() : nullptr;
    return content ? content->anchoredPosition().y : 0.f;
}

void UILeaderboardScrollView::SetScrollPosition(float offset) {
    auto* scroller = _scroller.get();
    auto* content = scroller ? scroller->content.get() : nullptr;
    if (!content) return;
    // Content of 1000 in a view of 600 scrolls from 0 to 400; a list shorter than the view stays
    // at 0.
    const float most = std::max(0.f, ContentHeight() - ViewportSize());
    content->set_anchoredPosition({content->anchoredPosition().x, std::clamp(offset, 0.f, most)});
    OnScrollerPositionChanged();
}

// Cells already in place keep their content here, and they are refreshed before the listeners run.
void UILeaderboardScrollView::OnScrollerPositionChanged() {
    RefreshCells(false);
    onPositionChanged.Invoke(ScrollPosition());
}

// Spacing counts between rows: three rows of 100 with spacing 10 make 320 plus the padding. An
// empty list is handled apart, or it would subtract one spacing.
float UILeaderboardScrollView::ContentHeight() const {
    const auto n = static_cast<float>(_items.size());
    return _paddingTop + _paddingBottom + (n > 0 ? n * _cellSize + (n - 1) * _spacing : 0.f);
}

void UILeaderboardScrollView::Relayout() {
    auto* scroller = _scroller.get();
    if (auto* content = scroller ? scroller->content.get() : nullptr) {
        content->set_sizeDelta({content->sizeDelta().x, ContentHeight()});
        const float most = std::max(0.f, ContentHeight() - ViewportSize());
        // A shortened list could leave the view past its new end, so the position is pulled back.
        if (content->anchoredPosition().y > most) content->set_anchoredPosition({content->anchoredPosition().x, most});
    }
    if (_initialized) RefreshCells(true);
}

void UILeaderboardScrollView::PlaceCell(UILeaderboardCellItem* cell, int index) const {
    auto* rect = cell->Rect();
    rect->set_anchorMin({0.5f, 1});
    rect->set_anchorMax({0.5f, 1});
    // Anchored to the top centre, with y falling downwards. Padding 10, stride 110 and size 100
    // put row 2 at -(10 + 220 + 50) = -280.
    rect->set_anchoredPosition({0, -(_paddingTop + static_cast<float>(index) * Stride() + _cellSize * 0.5f)});
}

void UILeaderboardScrollView::RefreshCells(bool force) {
    auto* scroller = _scroller.get();
    auto* content = scroller ? scroller->content.get() : nullptr;
    if (!content) return;
    const int count = static_cast<int>(_items.size());
    // An empty list keeps this empty range, so used cells are hidden and the binding loop does not
    // run.
    int first = 0, last = -1;
    if (count > 0) {
        // Pulling the list beyond its top gives a negative position, which counts as 0.
        const float offset = std::max(0.f, ScrollPosition());
        // With no padding, a stride of 100, a view of 500 and an offset of 250, the first row is 2
        // and the last is 7, so rows cut by either edge are included.
        first = std::clamp(static_cast<int>(std::floor((offset - _paddingTop) / Stride())), 0, count - 1);
        last = std::clamp(static_cast<int>(std::floor((offset + ViewportSize() - _paddingTop) / Stride())), 0, count - 1);
    }
    // Cells whose row left the view are hidden and free for another.
    for (size_t k = 0; k < _cells.size(); ++k) {
        const int index = _cellIndex[k];
        if (index < 0 || (index >= first && index <= last)) continue;
        if (auto* cell = _cells[k].get()) cell->SetVisible(false);
        _cellIndex[k] = -1;
    }
    // Runs after the release above, so cells just freed are reused before new ones are copied.
    for (int i = first; i <= last; ++i) {
        int shown = -1, free = -1;
        for (size_t k = 0; k < _cells.size(); ++k) {
            if (_cellIndex[k] == i) shown = static_cast<int>(k);
            else if (_cellIndex[k] < 0 && free < 0 && _cells[k]) free = static_cast<int>(k);
        }
        if (shown >= 0) {
            // The row behind an unchanged index may hold new data, which a forced refresh has to
            // show.
            if (force) _cells[shown]->UpdateContent(_items[i]);
            continue;
        }
        // The pool grows when no free cell is left, so its size follows the largest number of rows
        // seen at once and not the length of the list.
        if (free < 0) {
            auto* original = _baseCellTemplate.get();
            if (!original) return;
            auto* copy = engine::GameObject::Instantiate(*original->gameObject(), content->gameObject());
            auto* cell = copy ? copy->GetComponent<UILeaderboardCellItem>() : nullptr;
            if (!cell) return;
            copy->set_name("Cell" + std::to_string(_cells.size()));
            // The cell needs the shared context before its first UpdateContent.
            cell->SetContext(&_context);
            copy->SetActive(false);
            _cells.emplace_back(cell);
            // Pushed together with the cell to keep the two vectors the same length.
            _cellIndex.push_back(-1);
            free = static_cast<int>(_cells.size()) - 1;
        }
        UILeaderboardCellItem* cell = _cells[free].get();
        _cellIndex[free] = i;
        // Placed before it is shown, so a reused cell does not appear at its old row.
        PlaceCell(cell, i);
        cell->SetVisible(true);
        cell->UpdateContent(_items[i]);
    }
}

}  // namespace game
