#pragma once
// One full-screen effect the effects player can run; calls back when it has finished.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class IEffectItem : public engine::Component {
public:
    virtual void Play(std::function<void()> callback) = 0;
};

}  // namespace game
