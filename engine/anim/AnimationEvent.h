#pragma once
#include <string>

namespace engine {

// A call an animator state makes when its normalised time passes `time`.
struct AnimationEvent {
    float time = 0;             // normalised time in the state, 0..1
    std::string functionName;   // the handler it calls, such as "Invoke"
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

}  // namespace engine
