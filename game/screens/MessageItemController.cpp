/*
 * Runs a timed show as a coroutine: the main object is switched on, a frame later the animator
 * hookup is made, and after the wait the object is switched off and the callback runs.
 * `_showMessageRoutine` is the shared state: ShowMessage refuses to start while it runs, and
 * StopShow drops it. Subclasses can replace the steps, since all but StopShow and the running
 * check are virtual.
 */
#include "game/screens/MessageItemController.h"

#include "engine/core/Transform.h"

namespace game {

void MessageItemController::ShowMessage(Action callback) {
    if (_showMessageRoutine.IsRunning()) return;
    _showMessageRoutine = StartCoroutine(ShowMessageRoutine(_mainObject.get(), _time, std::move(callback)));
}

engine::Routine MessageItemController::ShowMessageRoutine(engine::GameObject* target, float time, Action callback) {
    // The object is looked up again through this Ref after each wait, so if it is gone the
    // switching is skipped and the routine still reaches the callback.
    engine::Ref<engine::GameObject> object(target);
    if (auto* go = object.get()) go->SetActive(true);
    co_await engine::NextFrame();
    GetAnimators();
    if (auto* go = object.get(); go && go->transform()->childCount() > 0)
        go->transform()->GetChild(0)->set_localScale({1, 1, 1});
    co_await engine::WaitForSeconds(time);
    if (auto* go = object.get()) go->SetActive(false);
    // Cleared before the callback, so that the callback may call ShowMessage again. Clearing
    // afterwards would drop the handle of the show it just started.
    _showMessageRoutine = {};
    if (callback) callback();
}

void MessageItemController::GetAnimators() {
    if (!_animator)
        if (auto* go = gameObject()) _animator = engine::Ref<engine::Animator>(go->GetComponentInChildren<engine::Animator>(true));
    // Once a receiver is kept, later shows leave here, so the handler below is added only once.
    if (!_animator || _animatorEventReceiver) return;
    auto* receiver = gameObject()->GetComponentInChildren<AnimatorEventReceiver>(true);
    if (!receiver) return;
    _animatorEventReceiver = engine::Ref<AnimatorEventReceiver>(receiver);
    receiver->onEvent.Add(this, [this](std::string text) { OnAnimationEvent(text); });
}

void MessageItemController::OnAnimationEvent(const std::string& /*text*/) {
    // Empty by design: plain items react to no animation event.
}

void MessageItemController::SetActive(bool active) {
    if (auto* go = _mainObject.get(); go && go->activeSelf() != active) go->SetActive(active);
}

void MessageItemController::StopShow() {
    // The routine ends at its current wait, so neither its hiding step nor its callback is
    // reached. The object stays as it was.
    if (_showMessageRoutine) StopCoroutine(_showMessageRoutine);
    _showMessageRoutine = {};
}

void MessageItemController::OnDisabled() { StopShow(); }

}  // namespace game
