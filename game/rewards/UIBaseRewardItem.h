#pragma once
// One reward line of the chest popup: an icon and a number, which flies from the chest to its place
// and pops in with its animator.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventHandler.h"
#include "engine/anim/Sequence.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/ERewardType.h"

namespace game {

class UIBaseRewardItem : public engine::Component, public engine::IAnimationEventHandler {
public:
    static constexpr const char* AnimatorPath = "Animations/RewardLineAnimator";

    // Set by the builder.
    engine::Ref<engine::GameObject> _sceneObject;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _valueText;
    ERewardType _rewardType = ERewardType::PLUS;
    engine::Ref<engine::Animator> _animator;

    virtual void OnWake() {}
    virtual void SetPosition(engine::Vector2 position);
    virtual void SetReward(int value, bool animated);
    virtual void ChangeReward(int value, bool animated);
    virtual void SetState(bool on);
    virtual void OnAnimatorEventHandler(const std::string& name);
    // The line starts at `from` and moves to `to` inside `sequence`, its animator on at `delay`.
    virtual void Show(engine::Sequence& sequence, engine::Vector2 from, engine::Vector2 to, float delay,
                      float duration);

    bool IsActive() const;
    const std::string& ValueText() const;

    void Awake() override { OnWake(); }
    bool OnAnimationEvent(const engine::AnimationEvent& event) override;

    // A line of the kind's icon under `parent`.
    static UIBaseRewardItem* Build(engine::GameObject* parent, const std::string& name, const std::string& icon);

private:
    void WriteValue(int value);
    engine::Sequence _sequence;
};

}  // namespace game
