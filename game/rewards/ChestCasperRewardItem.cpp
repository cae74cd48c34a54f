/*
 * Plays one chest effect by switching on a scene object with its animator, and turns the
 * animator's "finish" event into one call of the caller's callback. OnWake connects the event
 * receiver, so the finish depends on it. Stop drops the callback without running it.
 */
#include "game/rewards/ChestCasperRewardItem.h"

#include "engine/core/GameObject.h"

namespace game {

void ChestCasperRewardItem::OnWake() {
    if (auto* receiver = _animatorEventReceiver.get()) {
        engine::Ref<ChestCasperRewardItem> self(this);
        receiver->OnEvent([self](const std::string& name) {
            if (auto* s = self.get()) s->OnAnimatorEventHandler(name);
        });
    }
    IChestRewardItem::OnWake();
}

void ChestCasperRewardItem::Play(Action finish) {
    _finishCallback = std::move(finish);
    if (auto* go = _mainSceneObject.get()) go->SetActive(true);
    if (auto* animator = _animator.get()) {
        animator->set_enabled(true);
        animator->Play(PlayState);
    }
}

void ChestCasperRewardItem::OnAnimatorEventHandler(const std::string& name) {
    if (name != "finish") return;
    if (auto* animator = _animator.get()) animator->set_enabled(false);
    // Taken out of the field before the call, so a repeated event finds nothing.
    Action finish = std::move(_finishCallback);
    _finishCallback = nullptr;
    if (finish) finish();
}

void ChestCasperRewardItem::Stop() {
    _finishCallback = nullptr;
    if (auto* animator = _animator.get()) animator->set_enabled(false);
    if (auto* go = _mainSceneObject.get()) go->SetActive(false);
}

}  // namespace game
