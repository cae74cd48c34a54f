#pragma once
// A selectable that only mirrors the state of the MultiButton that drives it: it never reacts to
// input of its own.
#include "engine/ui/Selectable.h"

namespace game {

class MultiButtonTarget : public engine::ClonableComponent<MultiButtonTarget, engine::Selectable> {
public:
    void DoStateTransition(SelectionState state, bool instant) override;

    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnSelect() override {}
    void OnDeselect() override {}
};

}  // namespace game
