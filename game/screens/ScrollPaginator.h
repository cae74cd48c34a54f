#pragma once
// A horizontal scroll view that shows one page at a time: the player swipes between pages or taps
// the page dots (and arrows); on release the view glides to the page the swipe's momentum would
// reach, never more than one page away. Pages are the active children of the content that carry a
// ScrollPaginatorPage; page i sits at the normalised position i x distance, distance 1/(N-1) (0
// for a single page). Owners call UpdatePages, UpdateAnchors, IsActive = true, ShowTogglers = true,
// InitializePages, then OpenPage(page or id, false, true).
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "game/screens/ScrollPaginatorPage.h"
#include "game/screens/ScrollPaginatorTitles.h"
#include "game/screens/ScrollPaginatorTogglers.h"
#include "game/screens/ScrollRectWithEvents.h"

namespace game {

class ScrollPaginator : public engine::Component {
public:
    // Set by the builder.
    engine::Ref<ScrollRectWithEvents> _scrollRect;
    engine::Ref<engine::Mask> _viewMask;
    bool _showTogglers = true;
    engine::Ref<ScrollPaginatorTogglers> _togglers;
    engine::Ref<ScrollPaginatorTitles> _titles;
    bool _updateOnStart = true;
    bool _updateOnEnable = true;
    float _animatedTime = 1;
    bool _playSound = false;
    std::vector<engine::Ref<ScrollPaginatorPage>> _pagesItems;
    engine::Ref<ScrollPaginatorPage> _startPage;

    // (new page id, old page id)
    engine::UiEvent<int, int> onPageChanged;
    engine::UiEvent<bool> onDragChanged;

    virtual ScrollRectWithEvents* ScrollRect() const { return _scrollRect.get(); }
    virtual engine::RectTransform* Viewport() const;
    virtual engine::RectTransform* Content() const;
    virtual bool IsActive() const;
    virtual void SetIsActive(bool value);
    virtual std::vector<engine::Ref<ScrollPaginatorPage>>& Pages() { return _pagesItems; }
    virtual void SetCurrentPageId(int pageId, bool animated, bool force);
    virtual void OnCreated();
    virtual void OnStarted();
    virtual void OnEnabled();
    virtual void InitializePages();
    virtual void OpenPage(int pageId, bool animated, bool force);
    virtual void OpenPage(ScrollPaginatorPage* page, bool animated, bool force);
    virtual void SetPage(ScrollPaginatorPage* page, bool animated, bool force);
    virtual void OnToggleClick(int pageId);
    virtual void OnBeginDrag(engine::PointerEventData& eventData);
    virtual void OnDrag(engine::PointerEventData& eventData);
    virtual void OnEndDrag(engine::PointerEventData& eventData);
    virtual void OnValueChanged(engine::Vector2 position);
    // Where the scroll view's inertia would stop, as a normalised position. No inertia at all
    // with no frame time or a rate that does not slow down; the walk is capped either way.
    virtual engine::Vector2 CalculateFinishPosition(engine::Vector2 position, engine::Vector2 velocity, int axis,
                                                    float decelerationRate);
    virtual void UpdatePages();
    virtual void UpdateAnchors();

    bool isDragging() const { return _isDragging; }
    void SetIsDragging(bool value);
    int PagesCount() const { return _pagesCount; }
    void SetPagesCount(int count);
    int CurrentPageId() const { return _currentPageId; }
    ScrollPaginatorPage* CurrentPage() const { return _currentPage.get(); }
    bool ShowTogglers() const { return _showTogglers && _togglers; }
    void SetShowTogglers(bool value);
    float PageDistance() const { return _pageDistance; }
    float PageStep() const { return _pageStep; }
    engine::Vector2 CurrentPageLimits() const { return _currentPageLimits; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsGliding() const;

    // The most steps the inertia prediction walks.
    static constexpr int kMaxPredictionSteps = 10000;

    void Awake() override { OnCreated(); }
    void Start() override { OnStarted(); }
    void OnEnable() override { OnEnabled(); }
    void OnDestroy() override;

    // A pager filling `parent`: a masked viewport with its content (pages go under Content()), and
    // below it, `dotsHeight` tall, the dots row with its template dot (no dots when 0).
    static ScrollPaginator* Build(engine::GameObject* parent, float dotsHeight);

private:
    int IndexOf(const ScrollPaginatorPage* page) const;
    void WriteCurrentPageId(int pageId);
    void RecomputeSteps();

    bool _isInitialized = false;
    bool _isDragging = false;
    int _currentPageId = -1;
    engine::Ref<ScrollPaginatorPage> _currentPage;
    engine::Ref<engine::RectTransform> _currentPageRectTransform;
    engine::Vector2 _currentPageLimits{0, 0};
    float _pageStep = 0;
    float _pageDistance = 0;
    int _pagesCount = 0;
    engine::Tween _paginatorTweener;
    bool _isActive = true;
};

}  // namespace game
