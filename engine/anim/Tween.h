#pragma once
// A handle to one tween (see TweenHandle.h). Made by the makers in Tweens.h.
#include "engine/anim/TweenHandle.h"

namespace engine {

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;
};

}  // namespace engine
