#pragma once
// The row of page dots of a paged scroll view, with optional left and right arrows. Dots come from
// a pool made from a template dot; a tap on a dot or an arrow asks for that page.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "game/core/PoolManager.h"
#include "game/screens/ScrollPaginatorToggler.h"

namespace game {

class ScrollPaginatorTogglers : public engine::Component {
public:
    ScrollPaginatorTogglers();
    ~ScrollPaginatorTogglers() override;

    // Set by the builder.
    engine::Ref<engine::RectTransform> _layoutGroupTransform;
    engine::Ref<engine::HorizontalLayoutGroup> _layoutGroup;
    engine::Ref<engine::RectTransform> _buttonsRectTransform;
    engine::Ref<engine::Button> _leftButton;
    engine::Ref<engine::Button> _rightButton;
    engine::Ref<ScrollPaginatorToggler> _baseToggler;

    // The page asked for.
    engine::UiEvent<int> onTogglerClick;

    virtual void OnCreated();
    virtual void Initialize(int pages);
    virtual void CheckPoolManagers();
    virtual void OnLeftButtonClick();
    virtual void OnRightButtonClick();
    // `value`: the pager's horizontal normalised position during a swipe.
    virtual void SetCurrentPageSwipeValue(float value);
    virtual void SetCurrentPageId(int pageId);
    virtual void OnToggleClick(ScrollPaginatorToggler* toggler);

    const std::vector<engine::Ref<ScrollPaginatorToggler>>& Togglers() const { return _togglers; }
    int CurrentPage() const { return _currentPage; }

    void Awake() override { OnCreated(); }

private:
    std::vector<engine::Ref<ScrollPaginatorToggler>> _togglers;
    std::unique_ptr<PoolManager<ScrollPaginatorToggler>> _togglersPoolManager;
    int _currentPage = 0;
};

}  // namespace game
