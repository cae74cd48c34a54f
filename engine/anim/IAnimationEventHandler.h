#pragma once
#include "engine/anim/AnimationEvent.h"

namespace engine {

// Implemented by components that take animation events: the animator offers each event to every
// component of its object that implements this.
class IAnimationEventHandler {
public:
    virtual ~IAnimationEventHandler() = default;
    // Runs the handler `event.functionName` names; false when this component has none by that name.
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
