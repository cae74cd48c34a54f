/*
 * Plays an animator-driven effect and uses the animator's enabled flag as the finish signal. Play
 * switches the object and animator on and waits; the end event reaches OnAnimatorEventHandler,
 * which switches the animator off and so releases the wait.
 */
#include "game/screens/EffectAnimationItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/core/RoutineExecutor.h"

namespace game {

void EffectAnimationItem::OnCreated() {
    engine::Ref<EffectAnimationItem> self(this);
    if (AnimatorEventReceiver* receiver = _animatorEventReceiver.get())
        receiver->onEvent.Add(this, [self](const std::string& text) {
            if (self) self->OnAnimatorEventHandler(text);
        });
}

void EffectAnimationItem::OnDestroy() {
    if (AnimatorEventReceiver* receiver = _animatorEventReceiver.get()) receiver->onEvent.Remove(this);
}

void EffectAnimationItem::OnAnimatorEventHandler(const std::string& text) {
    if (text == _endKey) OnEndAnimation();
}

void EffectAnimationItem::OnEndAnimation() {
    if (engine::Animator* animator = _animator.get()) animator->set_enabled(false);
}

void EffectAnimationItem::Play(std::function<void()> callback) {
    RoutineExecutor::GlobalExecute(PlayRoutine(engine::Ref<EffectAnimationItem>(this), std::move(callback)));
}

// Static with a Ref because the globally run routine may outlive the item, so each use checks the
// handle again.
engine::Routine EffectAnimationItem::PlayRoutine(engine::Ref<EffectAnimationItem> self, std::function<void()> callback) {
    if (!self) co_return;
    if (engine::GameObject* go = self->_sceneObject.get()) go->SetActive(true);
    if (engine::Animator* animator = self->_animator.get()) animator->set_enabled(true);
    // The wait also ends when the item or its animator is gone, and at once if there is no
    // animator; the callback still runs then.
    auto running = engine::WaitWhile([self] {
        engine::Animator* a = self ? self->_animator.get() : nullptr;
        return a && a->enabled();
    });
    co_await running;
    if (callback) callback();
    // The callback runs before the effect is hidden and may destroy the item, hence the new check.
    if (self)
        if (engine::GameObject* go = self->_sceneObject.get()) go->SetActive(false);
}

}  // namespace game
