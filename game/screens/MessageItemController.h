#pragma once
// One item of the messages screen: shown for `_time` seconds, then hidden and the callback run.
// A show while one runs is ignored; switching the item off stops its show without calling back.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/AnimatorEventReceiver.h"

namespace game {

class MessageItemController : public engine::Component {
public:
    using Action = std::function<void()>;

    // Set by the builder.
    engine::Ref<engine::GameObject> _mainObject;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<AnimatorEventReceiver> _animatorEventReceiver;
    float _time = 2;

    virtual void ShowMessage(Action callback);
    virtual engine::Routine ShowMessageRoutine(engine::GameObject* target, float time, Action callback);
    virtual void GetAnimators();
    virtual void OnAnimationEvent(const std::string& text);
    virtual void SetActive(bool active);
    virtual void OnDisabled();

    void OnDisable() override { OnDisabled(); }
    bool Showing() const { return _showMessageRoutine.IsRunning(); }

protected:
    // Stops a running show; its callback never runs.
    void StopShow();

    engine::RoutineHandle _showMessageRoutine;
};

}  // namespace game
