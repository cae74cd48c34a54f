#pragma once
// Hands the animator's "Invoke" events on to code as their text.
#include <functional>
#include <string>

#include "engine/anim/IAnimationEventHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class AnimatorEventReceiver : public engine::Component, public engine::IAnimationEventHandler {
public:
    engine::Event<std::string> onEvent;

    virtual void SendAnimationEvent(const std::string& text) { onEvent.Invoke(text); }
    // Replaces every listener.
    virtual void OnEvent(std::function<void(std::string)> handler);
    // What animation events call by name.
    void Invoke(const std::string& text) { SendAnimationEvent(text); }

    bool OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace game
