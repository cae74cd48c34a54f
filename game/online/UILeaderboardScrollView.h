#pragma once
// The leaderboard's virtualised vertical list: one cell per row in view (plus one), copied from
// the cell template when first needed and reused while scrolling, so a list of 100 rows keeps a
// dozen cells. The cells share a LeaderboardScrollContext; the list re-raises its main-cell change
// and its scroll position for the pinned panel.
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/online/LeaderboardItemData.h"
#include "game/online/LeaderboardScrollContext.h"
#include "game/online/UILeaderboardCellItem.h"

namespace game {

class UILeaderboardScrollView : public engine::ClonableComponent<UILeaderboardScrollView> {
public:
    enum class Alignment { Upper = 0, Middle = 1, Lower = 2 };

    // Set by the builder: the scroller over the viewport and its content, and the cell template.
    float _cellSize = 100;
    engine::Ref<UILeaderboardCellItem> _baseCellTemplate;
    engine::Ref<engine::ScrollRect> _scroller;

    engine::UiEvent<engine::RectTransform*> onChangeMainCellItemRectTransform;
    engine::UiEvent<float> onPositionChanged;

    float CellSize() const { return _cellSize; }
    void SetCellSize(float value);
    UILeaderboardCellItem* CellTemplate() const { return _baseCellTemplate.get(); }
    float PaddingTop() const { return _paddingTop; }
    void SetPaddingTop(float value);
    float PaddingBottom() const { return _paddingBottom; }
    void SetPaddingBottom(float value);
    float Spacing() const { return _spacing; }
    void SetSpacing(float value);
    float ViewportSize() const;

    virtual void Initialize();
    virtual void OnChangeMainCellItemRectTransform(engine::RectTransform* rect);
    virtual void UpdateData(const std::vector<LeaderboardItemData>& rows);
    virtual void SetMainItemId(const std::string& id);
    virtual void ScrollTo(int index, float duration, engine::Ease ease, Alignment alignment);
    virtual void JumpTo(int index, Alignment alignment);
    static float GetAlignment(Alignment alignment);
    virtual void UpdateSelection(int index);

    // The distance the content is scrolled down from its top, in canvas units.
    float ScrollPosition() const;
    LeaderboardScrollContext& Context() { return _context; }
    const std::vector<LeaderboardItemData>& Items() const { return _items; }
    // The cells made so far, shown or not.
    const std::vector<engine::Ref<UILeaderboardCellItem>>& Cells() const { return _cells; }
    // The row index a made cell shows, -1 when hidden.
    int CellIndex(size_t cell) const { return cell < _cellIndex.size() ? _cellIndex[cell] : -1; }

    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;
    static constexpr auto CloneRefs() {
        using T = UILeaderboardScrollView;
        return std::tuple{&T::_baseCellTemplate, &T::_scroller, &T::_cells};
    }

private:
    void OnScrollerPositionChanged();
    void Relayout();
    void RefreshCells(bool force);
    void PlaceCell(UILeaderboardCellItem* cell, int index) const;
    float Stride() const { return _cellSize + _spacing; }
    float ContentHeight() const;
    float OffsetFor(int index, Alignment alignment) const;
    void SetScrollPosition(float offset);

    bool _initialized = false;
    float _paddingTop = 0;
    float _paddingBottom = 0;
    float _spacing = 0;
    LeaderboardScrollContext _context;
    std::vector<LeaderboardItemData> _items;
    std::vector<engine::Ref<UILeaderboardCellItem>> _cells;
    std::vector<int> _cellIndex;
    engine::Tween _scrollTween;
};

}  // namespace game

ENGINE_ENUM(game::UILeaderboardScrollView::Alignment, Upper, Middle, Lower)
