/*
 * Builds a row of dots from a pool and turns taps on dots and arrows into page requests through
 * onTogglerClick. A tap moves nothing here: _currentPage and the resting highlight change in
 * SetCurrentPageId, while SetCurrentPageSwipeValue only slides highlights during a swipe.
 * Initialize has to run first, as the others work on the dots it lists.
 */
#include "game/screens/ScrollPaginatorTogglers.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace game {

ScrollPaginatorTogglers::ScrollPaginatorTogglers() = default;
ScrollPaginatorTogglers::~ScrollPaginatorTogglers() = default;

void ScrollPaginatorTogglers::OnCreated() {
    engine::Ref<ScrollPaginatorTogglers> self(this);
    if (auto* left = _leftButton.get())
        left->onClick.AddListener(this, [self] {
            if (auto* t = self.get()) t->OnLeftButtonClick();
        });
    if (auto* right = _rightButton.get())
        right->onClick.AddListener(this, [self] {
            if (auto* t = self.get()) t->OnRightButtonClick();
        });
}

void ScrollPaginatorTogglers::CheckPoolManagers() {
    // The pool is made once, so a template or parent set after the first Initialize does not reach
    // it.
    if (_togglersPoolManager) return;
    _togglersPoolManager =
        std::make_unique<PoolManager<ScrollPaginatorToggler>>(_baseToggler.get(), _layoutGroupTransform.get());
}

void ScrollPaginatorTogglers::Initialize(int pages) {
    CheckPoolManagers();
    _togglersPoolManager->ClearUsedObjects(false, false);
    _togglers.clear();
    const float distance = _layoutGroup ? _layoutGroup->spacing : 0.f;
    engine::Ref<ScrollPaginatorTogglers> self(this);
    for (int i = 0; i < pages; ++i) {
        ScrollPaginatorToggler* dot = _togglersPoolManager->GetObject(false);
        // When the pool gives no dot the row ends early, and the right arrow's limit follows the
        // shorter list.
        if (!dot) break;
        dot->gameObject()->set_name(fmt::format("Toggler_{0}", i));
        dot->Initialize(distance, [self](ScrollPaginatorToggler* t) {
            if (auto* s = self.get()) s->OnToggleClick(t);
        });
        dot->gameObject()->SetActive(true);
        dot->SetStatus(i == 0, true);
        _togglers.emplace_back(dot);
    }
    _togglersPoolManager->DisableCreatedObjects();
    if (_layoutGroup)
        if (auto* registry = engine::CanvasUpdateRegistry::Find()) registry->PerformLayout();
    if (auto* buttons = _buttonsRectTransform.get()) buttons->gameObject()->SetActive(!_togglers.empty());
    // Matches the loop above, which highlights dot 0.
    _currentPage = 0;
}

void ScrollPaginatorTogglers::OnLeftButtonClick() {
    // Counts from the page last set, not from a swipe in progress, and stops at the first page.
    if (onTogglerClick.Count() > 0 && _currentPage > 0) onTogglerClick.Invoke(_currentPage - 1);
}

void ScrollPaginatorTogglers::OnRightButtonClick() {
    if (onTogglerClick.Count() > 0 && _currentPage < static_cast<int>(_togglers.size()) - 1)
        onTogglerClick.Invoke(_currentPage + 1);
}

void ScrollPaginatorTogglers::SetCurrentPageSwipeValue(float value) {
    const int count = static_cast<int>(_togglers.size());
    // A single dot has no neighbour to slide to, and the division below would be by zero.
    if (count < 2) return;
    const float a = 1.f / static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        ScrollPaginatorToggler* dot = _togglers[i].get();
        if (!dot) continue;
        const float lo = a * static_cast<float>(i);
        // With 3 dots a is 0.5. At value 0.6 dot 1 slides right by 0.2 of its way, dot 2 slides
        // left by 0.8, and dot 0 goes dark, so the two highlights move together between their
        // dots.
        if (lo <= value && value <= lo + a) {
            dot->SetStatus(true, false);
            dot->SetPosition(true, (value - lo) / a);
        } else if (lo - a <= value && value <= lo) {
            dot->SetStatus(true, false);
            dot->SetPosition(false, (lo - value) / a);
        } else {
            dot->SetStatus(false, false);
        }
    }
}

void ScrollPaginatorTogglers::SetCurrentPageId(int pageId) {
    _currentPage = pageId;
    for (size_t i = 0; i < _togglers.size(); ++i)
        if (auto* dot = _togglers[i].get()) dot->SetStatus(static_cast<int>(i) == pageId, true);
}

void ScrollPaginatorTogglers::OnToggleClick(ScrollPaginatorToggler* toggler) {
    if (onTogglerClick.Count() == 0) return;
    for (size_t i = 0; i < _togglers.size(); ++i)
        if (_togglers[i].get() == toggler) {
            onTogglerClick.Invoke(static_cast<int>(i));
            return;
        }
}

}  // namespace game
