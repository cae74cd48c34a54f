/*
 * Runs the button's own transition first, then hands the same state and `instant` flag to each
 * target that is present.
 */
#include "game/screens/MultiButton.h"

namespace game {

void MultiButton::DoStateTransition(SelectionState state, bool instant) {
    engine::Button::DoStateTransition(state, instant);
    for (auto& ref : m_TargetGraphics) {
        MultiButtonTarget* target = ref.get();
        if (!target) continue;
        // Copied before the transition, so the target already has the button's flag when it
        // changes state.
        target->set_interactable(interactable());
        target->DoStateTransition(state, instant);
    }
}

}  // namespace game
