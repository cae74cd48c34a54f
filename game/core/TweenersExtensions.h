#pragma once
// Tweened integer counters, written to a callback or as plain decimal text into a text field.
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/ui/Text.h"

namespace game {

class TweenersExtensions {
public:
    // `setValue` gets every value on the way and the finish once more at the end.
    static engine::Tween DoNumber(int start, int finish, float duration, std::function<void(int)> setValue);
    static engine::Tween DoNumberText(engine::Text* text, int start, int finish, float duration);
};

}  // namespace game
