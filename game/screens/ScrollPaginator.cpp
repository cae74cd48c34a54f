/*
 * Turns a horizontal scroll view into a pager that rests on one page at a time. Pages come from
 * the content's active children, and page i rests at normalized position i x distance. A drag
 * shows the neighbours and stays within one page of the current one; its release is predicted and
 * the nearest page opened through SetPage, as toggler clicks do too. During a glide the scroll
 * view is off but the drag flag is on, so input is ignored while the togglers follow.
 * SetCurrentPageId then settles the page, its events and its visibility.
 */
#include "game/screens/ScrollPaginator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/SoundManager.h"
#include "game/screens/ScreenBuild.h"

namespace game {

engine::RectTransform* ScrollPaginator::Viewport() const {
    auto* scroll = _scrollRect.get();
    if (!scroll) return nullptr;
    // Falls back to the scroll view's own rectangle, and Content in turn falls back to this one,
    // so both are null only without a scroll view.
    if (auto* viewport = scroll->viewport.get()) return viewport;
    return scroll->rectTransform();
}

engine::RectTransform* ScrollPaginator::Content() const {
    auto* scroll = _scrollRect.get();
    if (!scroll) return nullptr;
    if (auto* content = scroll->content.get()) return content;
    return Viewport();
}

bool ScrollPaginator::IsActive() const {
    auto* scroll = _scrollRect.get();
    // Both the flag and the scroll view must be on: a scroll view disabled from outside also stops
    // the input handlers.
    return _isActive && scroll && scroll->enabled();
}

void ScrollPaginator::SetIsActive(bool value) {
    _isActive = value;
    if (auto* scroll = _scrollRect.get(); scroll && scroll->enabled() != value) scroll->set_enabled(value);
}

void ScrollPaginator::SetIsDragging(bool value) {
    _isDragging = value;
    onDragChanged.Invoke(value);
}

void ScrollPaginator::SetShowTogglers(bool value) {
    _showTogglers = value;
    if (auto* togglers = _togglers.get(); togglers && togglers->gameObject()->activeSelf() != value)
        togglers->gameObject()->SetActive(value);
}

void ScrollPaginator::SetPagesCount(int count) {
    _pagesCount = std::max(0, count);
    RecomputeSteps();
}

void ScrollPaginator::RecomputeSteps() {
    // The step is a page's share of the content's width, the distance the gap between two resting
    // positions. With 5 pages the step is 0.2 and the distance 0.25, so pages rest at 0, 0.25,
    // 0.5, 0.75 and 1.
    _pageStep = _pagesCount > 0 ? 1.f / static_cast<float>(_pagesCount) : 0.f;
    // A single page has nowhere to go: its distance is 0, not a division by zero.
    _pageDistance = _pagesCount > 1 ? 1.f / static_cast<float>(_pagesCount - 1) : 0.f;
}

int ScrollPaginator::IndexOf(const ScrollPaginatorPage* page) const {
    for (size_t i = 0; i < _pagesItems.size(); ++i)
        if (_pagesItems[i].get() == page) return static_cast<int>(i);
    return -1;
}

// Changes the current page and all that is derived from it, without events or visibility changes.
// An index outside the list clears the page and its limits but is stored as it is.
void ScrollPaginator::WriteCurrentPageId(int pageId) {
    _currentPageId = pageId;
    if (pageId < 0 || pageId >= static_cast<int>(_pagesItems.size())) {
        _currentPage.reset();
        _currentPageRectTransform.reset();
        _currentPageLimits = {0, 0};
        return;
    }
    _currentPage = _pagesItems[pageId];
    _currentPageRectTransform = _currentPage ? engine::Ref<engine::RectTransform>(_currentPage->Rect())
                                             : engine::Ref<engine::RectTransform>();
    // The neighbours' resting positions bound a drag. For page 2 of 5 they are 0.25 and 0.75; for
    // page 0 they are -0.25 and 0.25, which leaves room to pull past the edge.
    _currentPageLimits = {_pageDistance * static_cast<float>(pageId - 1), _pageDistance * static_cast<float>(pageId + 1)};
}

void ScrollPaginator::SetCurrentPageId(int pageId, bool animated, bool force) {
    const int old = _currentPageId;
    // Written before the event, so a listener that asks for the current page already gets the new
    // one.
    WriteCurrentPageId(pageId);
    const int count = static_cast<int>(_pagesItems.size());
    // A forced call for the page already open runs its OnClose and then its OnOpen.
    if (pageId != old || force) {
        onPageChanged.Invoke(pageId, old);
        if (old >= 0 && old < count)
            if (auto* page = _pagesItems[old].get()) page->OnClose();
        if (pageId >= 0 && pageId < count)
            if (auto* page = _pagesItems[pageId].get()) page->OnOpen();
    }
    // Done even when the page did not change, because a drag or glide may have left neighbours
    // visible.
    for (int i = 0; i < count; ++i)
        if (auto* page = _pagesItems[i].get()) page->SetVisible(i == pageId);
    if (!animated)
        if (auto* togglers = _togglers.get()) togglers->SetCurrentPageId(pageId);
}

void ScrollPaginator::OnCreated() {
    if (auto* mask = _viewMask.get()) mask->set_enabled(true);
    if (!IsActive()) {
        // Brings the scroll view in line when only the flag was off. No handlers are bound on this
        // path.
        SetIsActive(false);
        return;
    }
    auto* scroll = _scrollRect.get();
    scroll->vertical = false;
    scroll->horizontal = true;
    // Handlers hold a checked reference, so an event that arrives after the paginator is gone does
    // nothing.
    engine::Ref<ScrollPaginator> self(this);
    scroll->onBeginDrag.AddListener(this, [self](engine::PointerEventData& e) {
        if (auto* p = self.get()) p->OnBeginDrag(e);
    });
    scroll->onDrag.AddListener(this, [self](engine::PointerEventData& e) {
        if (auto* p = self.get()) p->OnDrag(e);
    });
    scroll->onEndDrag.AddListener(this, [self](engine::PointerEventData& e) {
        if (auto* p = self.get()) p->OnEndDrag(e);
    });
    scroll->onValueChanged.AddListener(this, [self](engine::Vector2 position) {
        if (auto* p = self.get()) p->OnValueChanged(position);
    });
    if (auto* togglers = _togglers.get())
        togglers->onTogglerClick.AddListener(this, [self](int pageId) {
            if (auto* p = self.get()) p->OnToggleClick(pageId);
        });
}

// The page count comes first because resting positions depend on it. UpdatePages may then replace
// the list, and UpdateAnchors needs the final list to lay the pages out. A start page is used only
// if it is in that list.
void ScrollPaginator::OnStarted() {
    SetPagesCount(static_cast<int>(_pagesItems.size()));
    if (_updateOnStart) {
        UpdatePages();
        UpdateAnchors();
        for (auto& page : _pagesItems)
            if (auto* p = page.get()) p->SetVisible(false);
    }
    if (auto* start = _startPage.get(); start && IndexOf(start) >= 0)
        SetPage(start, false, true);
    else
        OpenPage(0, false, false);
    if (auto* titles = _titles.get()) titles->Activate(this);
    _isInitialized = true;
}

void ScrollPaginator::OnEnabled() {
    if (_updateOnEnable) UpdateAnchors();
}

void ScrollPaginator::OnDestroy() {
    // The glide writes to the scroll view and calls back here, so it is stopped along with the
    // paginator.
    _paginatorTweener.Kill();
    if (auto* titles = _titles.get()) titles->Deactivate(this);
}

void ScrollPaginator::InitializePages() {
    for (auto& page : _pagesItems)
        if (auto* p = page.get()) p->Initialize();
}

void ScrollPaginator::OpenPage(int pageId, bool animated, bool force) {
    if (pageId < 0 || pageId >= static_cast<int>(_pagesItems.size())) return;
    if (pageId == _currentPageId && !force) return;
    OpenPage(_pagesItems[pageId].get(), animated, force);
}

void ScrollPaginator::OpenPage(ScrollPaginatorPage* page, bool animated, bool force) {
    if (page && page == _currentPage.get() && !force) return;
    // A page asked for before the start is only remembered, as positions and anchors may not be
    // set up yet; OnStarted picks it up as the start page.
    if (!_isInitialized) {
        _startPage = page;
        return;
    }
    SetPage(page, animated, force);
}

bool ScrollPaginator::IsGliding() const { return _paginatorTweener.IsActive(); }

void ScrollPaginator::SetPage(ScrollPaginatorPage* page, bool animated, bool force) {
    if (!page) return;
    // A new request replaces a running glide, so two tweens do not pull at the same position.
    _paginatorTweener.Kill();
    const int pageId = IndexOf(page);
    if (pageId < 0) return;
    // Page 3 of 5 gives 0.25 x 3 = 0.75.
    const float target = _pageDistance * static_cast<float>(pageId);
    auto* scroll = _scrollRect.get();
    if (!animated || !scroll) {
        if (scroll) scroll->set_horizontalNormalizedPosition(target);
        SetCurrentPageId(pageId, false, force);
        if (auto* titles = _titles.get()) titles->SetScrollRectPosition(target);
        return;
    }
    // The glide shows every page it passes; with no page open it starts from the first.
    const int from = std::max(_currentPageId, 0);
    const int step = pageId >= from ? 1 : -1;
    for (int i = from; i != pageId; i += step)
        if (auto* p = _pagesItems[i].get()) p->SetVisible(true);
    page->SetVisible(true);
    // With the scroll view off, clicks and drags are refused until the glide ends. The drag flag
    // goes on because OnValueChanged passes positions to the togglers only while it is set.
    SetIsActive(false);
    SetIsDragging(true);
    engine::Ref<ScrollPaginator> self(this);
    engine::Ref<ScrollRectWithEvents> scrollRef(scroll);
    _paginatorTweener =
        engine::Tweens::To<float>([scrollRef] { return scrollRef ? scrollRef->horizontalNormalizedPosition() : 0.f; },
                                  [scrollRef](float v) {
                                      if (auto* s = scrollRef.get()) s->set_horizontalNormalizedPosition(v);
                                  },
                                  target, _animatedTime);
    _paginatorTweener.SetTarget(this)
        .OnUpdate([scrollRef] {
            // Raised by hand on each update so that listeners follow the glide as they would a
            // swipe.
            if (auto* s = scrollRef.get()) s->onValueChanged.Invoke(s->normalizedPosition());
        })
        .OnComplete([self, pageId, force] {
            auto* p = self.get();
            if (!p) return;
            // The flags are restored before the page is settled, so listeners of the page change
            // find the paginator ready for input. Until then the current page is still the one the
            // glide left.
            p->SetIsDragging(false);
            p->SetIsActive(true);
            p->SetCurrentPageId(pageId, false, force);
        });
}

void ScrollPaginator::OnToggleClick(int pageId) {
    if (!IsActive()) return;
    // The sound is for a real change only; a click on the current page's toggler is silent, and
    // OpenPage ignores it.
    if (pageId != _currentPageId && _playSound)
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::paginator_swipe);
    OpenPage(pageId, true, false);
}

void ScrollPaginator::OnBeginDrag(engine::PointerEventData&) {
    if (!IsActive()) return;
    SetIsDragging(true);
    const int count = static_cast<int>(_pagesItems.size());
    // At rest only the current page is visible, so its neighbours must be shown before the swipe
    // uncovers them. The first and last pages have just one, and with no page open none is shown.
    if (_currentPageId > 0)
        if (auto* p = _pagesItems[_currentPageId - 1].get()) p->SetVisible(true);
    if (_currentPageId >= 0 && _currentPageId < count - 1)
        if (auto* p = _pagesItems[_currentPageId + 1].get()) p->SetVisible(true);
}

void ScrollPaginator::OnDrag(engine::PointerEventData&) {
    if (!IsActive() || !_isDragging || !_currentPage) return;
    auto* scroll = _scrollRect.get();
    const float position = scroll->horizontalNormalizedPosition();
    // Keeps one swipe from going further than the next page, however far the finger travels.
    const float clamped = std::clamp(position, _currentPageLimits.x, _currentPageLimits.y);
    if (clamped != position) scroll->set_horizontalNormalizedPosition(clamped);
}

void ScrollPaginator::OnValueChanged(engine::Vector2 position) {
    if (!_isDragging) return;
    if (auto* togglers = _togglers.get()) togglers->SetCurrentPageSwipeValue(position.x);
}

void ScrollPaginator::OnEndDrag(engine::PointerEventData&) {
    if (!_isDragging || !IsActive()) return;
    SetIsDragging(false);
    auto* scroll = _scrollRect.get();
    engine::RectTransform* content = Content();
    const int count = static_cast<int>(_pagesItems.size());
    if (!content || count == 0) return;
    // The content's position is in canvas units, but the result is normalized and can be compared
    // with the pages' resting positions.
    float predicted =
        CalculateFinishPosition(content->anchoredPosition(), scroll->velocity(), 0, scroll->decelerationRate).x;
    // Positions and pages on one scale: page i sits at i x distance. Without an open page there
    // is nothing to clamp to, and the walk starts from the first page.
    if (_currentPage) predicted = std::clamp(predicted, _currentPageLimits.x, _currentPageLimits.y);
    const int current = std::max(_currentPageId, 0);
    int answer = current;
    float best = std::numeric_limits<float>::max();
    // Looks at the current page and its direct neighbours, cut off at the ends of the list. For
    // page 2 of 5 and a prediction of 0.68, pages 1, 2 and 3 are 0.43, 0.18 and 0.07 away, so page
    // 3 wins. On a tie the lower index stays.
    for (int i = std::max(0, current - 1); i <= std::min(count, current + 2) - 1; ++i) {
        const float d = std::fabs(_pageDistance * static_cast<float>(i) - predicted);
        if (d < best) {
            best = d;
            answer = i;
        }
    }
    // Forced, because the answer is often the page already open, and the view must still glide
    // back to its resting position.
    OpenPage(answer, true, true);
}

// Replays the scroll view's slowing down frame by frame to find where it would stop, then turns
// that content position into a normalized one. Position and velocity are copies, so the real
// scroll is not advanced. Without content or a scroll view the result is zero.
engine::Vector2 ScrollPaginator::CalculateFinishPosition(engine::Vector2 position, engine::Vector2 velocity, int axis,
                                                         float decelerationRate) {
    const float dt = engine::Time::unscaledDeltaTime();
    float& v = axis == 0 ? velocity.x : velocity.y;
    float& p = axis == 0 ? position.x : position.y;
    // Without frame time, or with a rate that never slows the view, there is no inertia to
    // predict: the view stops where it was let go.
    if (dt > 0 && decelerationRate > 0 && decelerationRate < 1) {
        // The rate is the share of speed kept per second, so its power `dt` is the share kept per
        // frame. With rate 0.135 and `dt` 0.02 about 0.961 is kept: a speed of 1000 drops to about
        // 961 and moves the content by about 19.
        const float keep = std::pow(decelerationRate, dt);
        // A zero speed skips the loop, and the step limit bounds the work when frames are very
        // short or the rate is close to 1.
        for (int step = 0; step < kMaxPredictionSteps && std::fabs(v) > std::numeric_limits<float>::min(); ++step) {
            v *= keep;
            if (std::fabs(v) < 1) break;
            p += dt * v;
        }
    }
    engine::RectTransform* content = Content();
    auto* scroll = _scrollRect.get();
    if (!content || !scroll) return {};
    const engine::Vector2 was = content->anchoredPosition();
    // The scroll view does the conversion itself: the content is put at the predicted place, the
    // position is read, and the content goes back before returning.
    content->set_anchoredPosition(position);
    const engine::Vector2 normalized = scroll->normalizedPosition();
    content->set_anchoredPosition(was);
    scroll->normalizedPosition();  // the scroll view's bounds follow the content back
    return normalized;
}

// Rebuilds the page list in child order, leaving out children that are inactive or have no page
// component. The count is set next, since the togglers, the titles and the current page's limits
// all depend on it. With one page or none the togglers are hidden. No page event is raised.
void ScrollPaginator::UpdatePages() {
    _pagesItems.clear();
    if (_scrollRect)
        if (engine::RectTransform* content = Content())
            for (int i = 0; i < content->childCount(); ++i) {
                engine::GameObject* child = content->GetChild(i)->gameObject();
                if (!child->activeSelf()) continue;
                if (auto* page = child->GetComponent<ScrollPaginatorPage>()) _pagesItems.emplace_back(page);
            }
    SetPagesCount(static_cast<int>(_pagesItems.size()));
    if (auto* togglers = _togglers.get()) {
        if (_pagesCount > 1) {
            togglers->Initialize(_pagesCount);
            SetShowTogglers(true);
        } else {
            SetShowTogglers(false);
        }
    }
    if (auto* titles = _titles.get()) titles->SetPagesCount(_pagesCount);
    // The current page keeps its place only while it is still a page.
    WriteCurrentPageId(IndexOf(_currentPage.get()));
}

void ScrollPaginator::UpdateAnchors() {
    engine::RectTransform* content = Content();
    engine::RectTransform* viewport = Viewport();
    if (!content) return;
    engine::Transform* parent = nullptr;
    // Anchors are fractions of the parent, so content that sits elsewhere is moved under the
    // viewport while it is measured, then returned to its old parent.
    if (content != viewport) {
        parent = content->parent();
        if (parent == viewport) parent = nullptr;
        else if (viewport) content->SetParent(viewport, false);
    }
    // The content becomes as many viewports wide as there are pages, growing right from its left
    // edge. With 5 pages it spans anchors 0 to 5 and page 2 takes 0.4 to 0.6 of it, exactly one
    // viewport width. Zero offsets put the first page in view.
    content->set_pivot({0, 0.5f});
    content->SetAnchors({0, 0}, {static_cast<float>(_pagesCount), 1});
    content->set_anchoredPosition({0, 0});
    content->set_sizeDelta({0, 0});
    content->set_offsetMin({0, 0});
    content->set_offsetMax({0, 0});
    if (parent) content->SetParent(parent, true);
    for (int i = 0; i < static_cast<int>(_pagesItems.size()); ++i)
        if (auto* page = _pagesItems[i].get())
            page->SetAnchored({_pageStep * static_cast<float>(i), 0}, {_pageStep * static_cast<float>(i + 1), 1}, true);
}

ScrollPaginator* ScrollPaginator::Build(engine::GameObject* parent, float dotsHeight) {
    auto* root = ScreenBuild::Stretch("Paginator", parent);
    // Kept inactive until the end, so that the paginator wakes with its scroll view, mask and
    // togglers already assigned.
    root->gameObject()->SetActive(false);
    auto* viewport = ScreenBuild::Stretch("Viewport", root->gameObject());
    // Raises the viewport's lower edge to leave the band below free for the dots.
    viewport->set_offsetMin({0, dotsHeight});
    auto* hit = viewport->gameObject()->AddComponent<engine::Image>();
    hit->color = {1, 1, 1, 0};  // catches the swipes between the rows
    auto* mask = viewport->gameObject()->AddComponent<engine::Mask>();
    mask->showMaskGraphic = false;
    auto* content = ScreenBuild::Stretch("Content", viewport->gameObject());
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRectWithEvents>();
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;

    auto* pager = root->gameObject()->AddComponent<ScrollPaginator>();
    pager->_scrollRect = scroll;
    pager->_viewMask = mask;
    // Without a band `_togglers` stays empty, which the paginator checks for wherever it uses
    // them.
    if (dotsHeight > 0) {
        auto* band = ScreenBuild::Box("Togglers", root->gameObject(), {0.5f, 0}, {0, dotsHeight * 0.5f},
                                      {600, dotsHeight});
        auto* row = ScreenBuild::Stretch("Dots", band->gameObject());
        auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 24;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        // Expanding and size control are off, so the dots keep their own size and stay together in
        // the middle.
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        layout->childControlWidth = false;
        layout->childControlHeight = false;
        // A band 80 high gives dots of 36.
        const float dot = dotsHeight * 0.45f;
        auto* dotRect = ScreenBuild::Box("Toggler", row->gameObject(), {0.5f, 0.5f}, {0, 0}, {dot, dot});
        dotRect->gameObject()->AddComponent<engine::Image>()->sprite = "paginator_dot";
        auto* button = dotRect->gameObject()->AddComponent<engine::Button>();
        auto* highlight = ScreenBuild::Picture("Active", dotRect->gameObject(), {0.5f, 0.5f}, {0, 0}, {dot, dot},
                                               "paginator_dot_active");
        // This dot is the base toggler handed over below, so it is kept out of view and out of the
        // row's layout.
        dotRect->gameObject()->SetActive(false);
        auto* toggler = dotRect->gameObject()->AddComponent<ScrollPaginatorToggler>();
        toggler->_button = button;
        toggler->_activeImage = highlight;
        toggler->_activeImageTransform = highlight->rectTransform();
        auto* togglers = band->gameObject()->AddComponent<ScrollPaginatorTogglers>();
        togglers->_layoutGroupTransform = row;
        togglers->_layoutGroup = layout;
        togglers->_baseToggler = toggler;
        pager->_togglers = togglers;
    }
    root->gameObject()->SetActive(true);
    return pager;
}

}  // namespace game
