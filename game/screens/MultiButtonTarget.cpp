/*
 * Hands the state to the base transition through a public method, which MultiButton calls on its
 * targets.
 */
#include "game/screens/MultiButtonTarget.h"

namespace game {

void MultiButtonTarget::DoStateTransition(SelectionState state, bool instant) {
    engine::Selectable::DoStateTransition(state, instant);
}

}  // namespace game
