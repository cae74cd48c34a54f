/*
 * Builds integer counter tweens on Tweens::Counter; DoNumberText is DoNumber with a callback that
 * writes into a text field.
 */
#include "game/core/TweenersExtensions.h"

#include <string>

#include "engine/anim/Tweens.h"

namespace game {

engine::Tween TweenersExtensions::DoNumber(int start, int finish, float duration, std::function<void(int)> setValue) {
    // Both callbacks share one function object, so state kept inside it carries over to the final
    // call.
    auto set = std::make_shared<std::function<void(int)>>(std::move(setValue));
    auto tween = engine::Tweens::Counter(start, finish, duration, [set](int v) {
        if (*set) (*set)(v);
    });
    tween.OnComplete([set, finish] {
        if (*set) (*set)(finish);
    });
    return tween;
}

engine::Tween TweenersExtensions::DoNumberText(engine::Text* text, int start, int finish, float duration) {
    engine::Ref<engine::Text> ref(text);
    auto tween = DoNumber(start, finish, duration, [ref](int v) {
        // The Ref is asked at each step, and a null answer skips the write.
        if (auto* t = ref.get()) t->text = std::to_string(v);
    });
    tween.SetTarget(text);
    return tween;
}

}  // namespace game
