/*
 * Finds an upgrade object's scene object and animator on demand and plays its animations with a
 * delayed completion callback. A real item uses its own game object, while a placeholder
 * instantiates its template; both lookups are cached in refs that the show, play and disable
 * methods share. One waiter coroutine is tracked per item, and its handle tells whether an
 * animation is still being waited for.
 */
#include "game/locations/IUpgradeItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

void IUpgradeItem::OnEnabled() {
    if (!IsReal()) return;
    for (auto& ref : _disabledObjects)
        if (auto* go = ref.get()) go->SetActive(false);
}

// A failed load caches null, which reads as not cached, so the next call tries the template again.
engine::GameObject* IUpgradeItem::SceneObject() {
    if (auto* known = _sceneObject.get()) return known;
    engine::GameObject* found = IsReal() ? gameObject() : LoadFromResources();
    _sceneObject = engine::Ref<engine::GameObject>(found);
    return found;
}

// Goes through SceneObject, so on a placeholder this can instantiate the template.
engine::Animator* IUpgradeItem::Animator() {
    if (auto* animator = _animator.get()) return animator;
    engine::GameObject* go = SceneObject();
    auto* found = go ? go->GetComponent<engine::Animator>() : nullptr;
    _animator = engine::Ref<engine::Animator>(found);
    return found;
}

engine::GameObject* IUpgradeItem::LoadFromResources() {
    if (_templatePath.empty()) return nullptr;
    auto& assets = engine::Runtime::Current().Assets();
    if (!assets.HasPrefab(_templatePath)) {
        engine::Log::Warning("IUpgradeItem -> LoadFromResources -> no template at '{0}'", _templatePath);
        return nullptr;
    }
    engine::GameObject* made = assets.Instantiate(_templatePath, gameObject());
    if (!made) return nullptr;
    made->transform()->set_localPosition({0, 0, 0});
    made->transform()->set_localRotation(0);
    return made;
}

void IUpgradeItem::SetActiveObject(bool active) {
    // A placeholder's object is not made only to be hidden.
    engine::GameObject* go = active || IsReal() ? SceneObject() : KnownSceneObject();
    if (go && go->activeSelf() != active) go->SetActive(active);
}

bool IUpgradeItem::CanAnimate(bool state) { return state || _sceneObject || IsReal(); }

bool IUpgradeItem::HasAnimation(int animationId) {
    // A filled dictionary decides alone: an id missing from it gives false without asking the
    // animator, and so without creating a placeholder's object.
    if (!_animationClipsDictionary.empty()) return _animationClipsDictionary.count(animationId) != 0;
    auto* animator = Animator();
    return animator && animator->HasState(animationId);
}

float IUpgradeItem::GetLengthAnimation(int animationId) {
    auto it = _animationClipsDictionary.find(animationId);
    return it == _animationClipsDictionary.end() ? -1.f : it->second;
}

bool IUpgradeItem::PlayAnimation(int animationId, Action callback) {
    // The earlier waiter is stopped before the checks, so even a call that returns false cancels
    // the previous animation's pending callback. On false the new callback is not run either.
    if (_currentWaiterRoutine) StopCoroutine(_currentWaiterRoutine);
    _currentWaiterRoutine = {};
    if (!HasAnimation(animationId) || !CanAnimate(false)) return false;
    auto* animator = Animator();
    if (!animator) return false;
    animator->set_enabled(true);
    animator->Play(animationId, 0);
    if (callback) _currentWaiterRoutine = StartCoroutine(WaitEndAnimationRoutine(animationId, std::move(callback)));
    return true;
}

engine::Routine IUpgradeItem::WaitEndAnimationRoutine(int animationId, Action callback) {
    // Play only requests the state; after a frame the animator reports that state's length and not
    // the one before it.
    co_await engine::NextFrame();
    if (HasAnimation(animationId)) {
        auto* animator = Animator();
        if (!animator || !animator->controller()) {
            _currentWaiterRoutine = {};
            co_return;
        }
        const float length = animator->GetCurrentStateInfo().length;
        // A 2 s clip waits 1.5 s here; a clip of 0.5 s or less goes straight on to the callback.
        if (length - AnimationEndLead > 0) co_await engine::WaitForSeconds(length - AnimationEndLead);
    } else {
        co_await engine::WaitForSeconds(MissingAnimationWait);
    }
    // Cleared before the callback, so a callback that starts another animation does not stop the
    // routine it is running in, and WaitingForAnimation already reads false inside it.
    _currentWaiterRoutine = {};
    if (callback) callback();
}

void IUpgradeItem::DisableAnimator() {
    // Keeps a placeholder that was not created yet from being instantiated just to switch its
    // animator off.
    if (!CanAnimate(false)) return;
    if (auto* animator = Animator()) animator->set_enabled(false);
}

void IUpgradeItem::OnFinishUpgradeAnimation(int /*animationId*/) {
    engine::Log::Info("OnFinishUpgradeAnimation {0} -> {1}", engine::EnumToString(_upgradeId),
                      engine::EnumToString(CurrentState()));
    DisableAnimator();
}

}  // namespace game
