#pragma once
// Base of a location's upgrade objects: the slot an object belongs to, what it depends on, the
// objects it switches off, its animator with the clip lengths, and an optional template path. An
// object with a template path is a placeholder that creates its real object from the resources
// the first time it is needed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/locations/AnimationClipsDictionary.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"
#include "game/locations/UpgradeItemValue.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class IUpgradeItem : public engine::Component {
public:
    using Action = std::function<void()>;

    // What an animation waits less than its clip, so the next step starts as it settles.
    static constexpr float AnimationEndLead = 0.5f;
    // The wait for an animation the object does not have.
    static constexpr float MissingAnimationWait = 2.5f;

    // Set by the builder.
    EUpgradeItem _upgradeId = EUpgradeItem::None;
    std::vector<UpgradeItemValue> _dependsOnItems;
    std::vector<engine::Ref<engine::GameObject>> _disabledObjects;
    engine::Ref<engine::Animator> _animator;
    AnimationClipsDictionary _animationClipsDictionary;
    std::string _templatePath;

    virtual EUpgradeState CurrentState() const { return _currentState; }
    virtual void SetCurrentState(EUpgradeState state) { _currentState = state; }
    virtual void OnEnabled();
    virtual void SetActiveObject(bool active);
    virtual bool IsInactiveUpgradeState(EUpgradeState state) = 0;
    virtual bool SetState(EUpgradeState state, bool immediate, Action callback) = 0;
    virtual engine::GameObject* LoadFromResources();
    virtual bool CanAnimate(bool state);
    virtual bool HasAnimation(int animationId);
    virtual bool HasAnimation(EUpgradeState upgradeState) = 0;
    virtual float GetLengthAnimation(EUpgradeState upgradeState) = 0;
    virtual float GetLengthAnimation(int animationId);
    virtual bool PlayAnimation(int animationId, Action callback);
    virtual engine::Routine WaitEndAnimationRoutine(int animationId, Action callback);
    virtual void DisableAnimator();
    virtual void OnFinishUpgradeAnimation(int animationId);

    engine::Animator* Animator();
    // The object's scene object: its own when real, else the one made from the template.
    engine::GameObject* SceneObject();
    // The scene object when it exists, without making it.
    engine::GameObject* KnownSceneObject() const { return _sceneObject.get(); }
    // No template path: the object lives in the scene (the game always runs, so a path means a
    // placeholder).
    bool IsReal() const { return _templatePath.empty(); }
    EUpgradeItem UpgradeId() const { return _upgradeId; }
    const std::vector<UpgradeItemValue>& DependsOnItems() const { return _dependsOnItems; }
    bool WaitingForAnimation() const { return static_cast<bool>(_currentWaiterRoutine); }

    void OnEnable() override { OnEnabled(); }

protected:
    engine::Ref<engine::GameObject> _sceneObject;
    EUpgradeState _currentState = EUpgradeState::Empty;
    engine::RoutineHandle _currentWaiterRoutine;
};

}  // namespace game
