#pragma once
// The player's own row pinned over the leaderboard list: it follows the cell that shows the
// player's row and sticks to the list's top or bottom edge while that cell is out of view.
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/online/LeaderboardItemData.h"

namespace game {

class UILeaderboardCellItem;
class UILeaderboardScrollView;

class UILeaderboardCurrentPlayerPanel : public engine::ClonableComponent<UILeaderboardCurrentPlayerPanel> {
public:
    // Set by the builder.
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<UILeaderboardCellItem> _cellItem;
    float _limitFactor = 0.25f;

    virtual void Initialize(UILeaderboardScrollView* scrollView);
    virtual void OnPositionChanged(float position);
    virtual void OnChangeMainCellItemRectTransform(engine::RectTransform* rect);
    virtual void SyncPositions(engine::RectTransform* from, engine::RectTransform* to, engine::Vector2 limits);
    virtual void UpdateContent(const LeaderboardItemData& row);
    virtual void SetVisible(bool visible);

    bool IsVisible() const;
    engine::Vector2 Limits() const { return _limits; }
    engine::RectTransform* Followed() const { return _mainTargetRectTransform.get(); }
    // The row shown, while visible.
    const LeaderboardItemData& Row() const { return _row; }

    void OnDestroy() override;
    static constexpr auto CloneRefs() {
        using T = UILeaderboardCurrentPlayerPanel;
        return std::tuple{&T::_rectTransform, &T::_cellItem, &T::_mainTargetRectTransform, &T::_scrollView};
    }

private:
    engine::RectTransform* Rect() const;
    engine::Ref<engine::RectTransform> _mainTargetRectTransform;
    engine::Vector2 _limits{0, 0};
    engine::Ref<UILeaderboardScrollView> _scrollView;
    LeaderboardItemData _row;
};

}  // namespace game
