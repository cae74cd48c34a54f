#pragma once
// A chest effect played by an animator state "Play"; its "finish" event ends it.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/rewards/IChestRewardItem.h"

namespace game {

class ChestCasperRewardItem : public IChestRewardItem {
public:
    using Action = std::function<void()>;
    static constexpr const char* PlayState = "Play";

    engine::Ref<engine::GameObject> _mainSceneObject;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<AnimatorEventReceiver> _animatorEventReceiver;

    void OnWake() override;
    void Stop() override;
    virtual void OnAnimatorEventHandler(const std::string& name);
    void Play(Action finish);

private:
    Action _finishCallback;
};

}  // namespace game
