/*
 * Decides once, when a drag begins, which of two nested scroll views gets it, and keeps that
 * choice in _scrollOther until the drag ends. While the flag is set, drag events are forwarded to
 * the parent and the inner view is disabled. Directions are worked out on waking, or when a new
 * parent is set, and not during the drag.
 */
#pragma once
// Settles a drag between an inner scroll view and the scroll view around it: a drag across the
// inner view's own direction is handed to the parent for its whole length.
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ScrollDirection.h"

namespace game {

// T is the inner view's component type. Nothing here assigns _myScrollRect or _myScrollDirection,
// so a derived class has to, and GetScrollRect is the hook that runs before the direction is
// compared.
template <class T>
class IScrollConflictManager : public engine::Component,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
public:
    engine::Ref<engine::ScrollRect> _parentScrollRect;

    void OnBeginDrag(engine::PointerEventData& eventData) override {
        auto* parent = _parentScrollRect.get();
        if (!parent) return;
        // Measured from the press point, so it holds the whole movement made before the drag was
        // recognised.
        engine::Vector2 d{eventData.position.x - eventData.pressPosition.x,
                          eventData.position.y - eventData.pressPosition.y};
        const bool mostlyX = std::fabs(d.x) > std::fabs(d.y);
        const bool mostlyY = std::fabs(d.x) < std::fabs(d.y);
        // With a horizontal parent, a movement of (30, 10) is handed over and (10, 30) stays with
        // the inner view. A parent of any other direction takes the mostly vertical drags. An
        // exact diagonal such as (10, 10) satisfies neither test and stays inside.
        const bool handOver = _scrollOtherDirection == ScrollDirection::HORIZONTAL ? mostlyX : mostlyY;
        if (!handOver) return;
        _scrollOther = true;
        if (auto* mine = _myScrollRect.get()) mine->set_enabled(false);
        // The parent needs its own begin call, since the drag and end calls forwarded later
        // continue from it.
        parent->OnBeginDrag(eventData);
    }
    void OnEndDrag(engine::PointerEventData& eventData) override {
        // A drag that was not handed over has nothing to undo: the inner view was never disabled
        // and the parent never saw a begin.
        if (!_scrollOther) return;
        _scrollOther = false;
        if (auto* mine = _myScrollRect.get()) mine->set_enabled(true);
        if (auto* parent = _parentScrollRect.get()) parent->OnEndDrag(eventData);
    }
    void OnDrag(engine::PointerEventData& eventData) override {
        if (!_scrollOther) return;
        if (auto* parent = _parentScrollRect.get()) parent->OnDrag(eventData);
    }
    // The order matters: the inner view is found first, then the parent's direction is derived,
    // and only then can Initialize compare the two.
    virtual void OnWake() {
        GetScrollRect();
        if (_parentScrollRect) SetParentScrollRect(_parentScrollRect.get());
        Initialize();
    }
    virtual void GetScrollRect() = 0;
    virtual ScrollDirection DetectDirection(const engine::ScrollRect* scroll) const {
        if (!scroll) return ScrollDirection::NONE;
        if (scroll->horizontal && scroll->vertical) return ScrollDirection::BOTH;
        if (scroll->vertical) return ScrollDirection::VERTICAL;
        if (scroll->horizontal) return ScrollDirection::HORIZONTAL;
        return ScrollDirection::NONE;
    }
    virtual void Initialize() {
        // Equal directions leave no cross direction to hand over; this is only logged, and
        // dragging goes on by the same rules.
        if (_parentScrollRect && _scrollOtherDirection == _myScrollDirection)
            engine::Log::Info("The other scroll rect doesnt support scrolling direction: {0}",
                              engine::EnumToString(_scrollOtherDirection));
    }

    void SetParentScrollRect(engine::ScrollRect* scroll) {
        _parentScrollRect = scroll;
        _scrollOther = false;
        _scrollOtherDirection = DetectDirection(scroll);
    }

    bool ScrollOther() const { return _scrollOther; }
    ScrollDirection MyScrollDirection() const { return _myScrollDirection; }
    ScrollDirection ScrollOtherDirection() const { return _scrollOtherDirection; }

    void Awake() override { OnWake(); }

protected:
    engine::Ref<T> _myScrollRect;
    bool _scrollOther = false;
    ScrollDirection _scrollOtherDirection = ScrollDirection::NONE;
    ScrollDirection _myScrollDirection = ScrollDirection::NONE;
};

}  // namespace game
