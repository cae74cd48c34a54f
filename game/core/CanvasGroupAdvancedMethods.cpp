/*
 * Shows and hides canvas groups by setting alpha, at once or through a tween, and optionally
 * switches interaction along with it. The timed forms share FadeGroup and differ in order: showing
 * enables interaction before the fade, hiding disables it after. A null group is ignored
 * throughout.
 */
#include "game/core/CanvasGroupAdvancedMethods.h"

#include "engine/anim/Tweens.h"

namespace game {

namespace {
engine::Tween FadeGroup(engine::CanvasGroup* group, float end, float time) {
    // The lambdas run after this call returns, so they hold a Ref and test it each time: a group
    // that is gone reads as 0 and is not written.
    engine::Ref<engine::CanvasGroup> ref(group);
    return engine::Tweens::Fade([ref] { return ref ? ref->alpha : 0.f; },
                                [ref](float a) {
                                    if (auto* g = ref.get()) g->alpha = a;
                                },
                                end, time, group);
}
}  // namespace

void CanvasGroupAdvancedMethods::Show(engine::CanvasGroup* group, bool interactable) {
    if (!group) return;
    if (interactable) SetInteractable(group, true);
    group->alpha = 1;
}

void CanvasGroupAdvancedMethods::Hide(engine::CanvasGroup* group, bool interactable) {
    if (!group) return;
    // When `interactable` is false the flags keep their present values; it does not mean "make it
    // non-interactive".
    if (interactable) SetInteractable(group, false);
    group->alpha = 0;
}

void CanvasGroupAdvancedMethods::SetState(engine::CanvasGroup* group, bool state, bool interactable) {
    if (state)
        Show(group, interactable);
    else
        Hide(group, interactable);
}

void CanvasGroupAdvancedMethods::SetInteractable(engine::CanvasGroup* group, bool on) {
    if (!group) return;
    group->interactable = on;
    group->blocksRaycasts = on;
}

engine::Tween CanvasGroupAdvancedMethods::Show(engine::CanvasGroup* group, float time, bool interactable,
                                               Action callback) {
    // With no group there is no fade, and the callback is not called.
    if (!group) return {};
    if (interactable) SetInteractable(group, true);
    auto tween = FadeGroup(group, 1, time);
    if (callback) tween.OnComplete(std::move(callback));
    return tween;
}

engine::Tween CanvasGroupAdvancedMethods::Hide(engine::CanvasGroup* group, float time, bool interactable,
                                               Action callback) {
    if (!group) return {};
    engine::Ref<engine::CanvasGroup> ref(group);
    auto tween = FadeGroup(group, 0, time);
    tween.OnComplete([ref, interactable, callback = std::move(callback)] {
        // SetInteractable accepts null, so the callback still runs if the group has gone by the
        // end of the fade.
        if (interactable) SetInteractable(ref.get(), false);
        if (callback) callback();
    });
    return tween;
}

// Any alpha above 0 counts, so a group halfway through a timed Hide is still active if both flags
// are on.
bool CanvasGroupAdvancedMethods::IsActive(const engine::CanvasGroup* group) {
    return group && group->interactable && group->blocksRaycasts && group->alpha > 0;
}

}  // namespace game
