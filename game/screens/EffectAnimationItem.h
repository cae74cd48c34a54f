#pragma once
// An effect played by an animator: shown, played until the animation raises its end event (which
// switches the animator off), then hidden.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class AnimatorEventReceiver;

class EffectAnimationItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> _sceneObject;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<AnimatorEventReceiver> _animatorEventReceiver;
    std::string _endKey = "end";

    virtual void OnCreated();
    virtual void OnAnimatorEventHandler(const std::string& text);
    virtual void Play(std::function<void()> callback);
    virtual void OnEndAnimation();

    void Awake() override { OnCreated(); }
    void OnDestroy() override;

protected:
    static engine::Routine PlayRoutine(engine::Ref<EffectAnimationItem> self, std::function<void()> callback);
};

}  // namespace game
