/*
 * Passes the text of animation events named "Invoke" to the current listener and reports events of
 * other names as not handled.
 */
#include "game/core/AnimatorEventReceiver.h"

namespace game {

void AnimatorEventReceiver::OnEvent(std::function<void(std::string)> handler) {
    onEvent.Clear();
    if (handler) onEvent.Add(this, std::move(handler));
}

bool AnimatorEventReceiver::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName != "Invoke") return false;
    Invoke(event.stringParameter);
    return true;
}

}  // namespace game
