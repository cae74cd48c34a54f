#pragma once
// The chest drawn wherever a reward bundle is shown as something to open: it picks the look of the
// bundle's chest style and the filling of its kinds from the variants in its template, drives the
// chest's animator by the names of the chest's animation (parameters "open", "idle", "show",
// "hide", "change"; states "Hide_State", "Closed_State", "Open_State", "Hide"; events "invoke",
// the lid opens or the chest swaps, and "finish"), and reports those two moments through one-shot
// callbacks: a newer request replaces the older one's, and each runs at most once. A chest
// without animator reports both moments at once. It can play the reward effects; it grants
// nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/rewards/ChestItemUI.h"
#include "game/rewards/EChestState.h"
#include "game/rewards/EInventoryItem.h"
#include "game/rewards/FillingItemUI.h"

namespace game {

class ChestRewardsItem;
class RewardModel;

class ChestController : public engine::ClonableComponent<ChestController>, public engine::IAnimationEventHandler {
public:
    using Action = std::function<void()>;

    // The animation's vocabulary.
    static constexpr const char* OpenParam = "open";
    static constexpr const char* IdleParam = "idle";
    static constexpr const char* ShowTrigger = "show";
    static constexpr const char* HideTrigger = "hide";
    static constexpr const char* ChangeTrigger = "change";
    static constexpr const char* HideStateName = "Hide_State";
    static constexpr const char* ClosedStateName = "Closed_State";
    static constexpr const char* OpenStateName = "Open_State";
    static constexpr const char* HideName = "Hide";
    static constexpr const char* InvokeEvent = "invoke";
    static constexpr const char* FinishEvent = "finish";
    // Where the chest's animator controller is read from.
    static constexpr const char* AnimatorPath = "Animations/ChestAnimator";
    // How long a pose is held before the animator is switched off.
    static constexpr float AnimatorDisableDelay = 0.1f;

    // Set by the builder. An animator on the chest's own object hands its events to the chest; one
    // elsewhere hands them on through its receiver.
    engine::Ref<engine::Animator> _chestAnimator;
    engine::Ref<AnimatorEventReceiver> _chestAnimatorEventReceiver;
    engine::Ref<engine::Transform> _rewardsItemRoot;
    engine::Ref<ChestRewardsItem> _rewardsItem;
    std::string _rewardsItemPath = "Chests/ChestRewardsItem";
    std::vector<ChestItemUI> _chests;
    std::vector<FillingItemUI> _fillings;
    // What the animation's curves move: "scale" the chest, "lid" and "shake" its lid and body.
    engine::Ref<engine::RectTransform> _scaleTarget;
    engine::Ref<engine::RectTransform> _lidTarget;
    engine::Ref<engine::RectTransform> _shakeTarget;

    virtual void OnWake();
    virtual void Initialize(EChestState state, std::shared_ptr<RewardModel> bundle, bool disableAnimator);
    virtual void Show(bool idleAnim, Action invoke, Action finish);
    virtual void Open(std::shared_ptr<RewardModel> bundle, bool withEffects, Action invoke, Action finish);
    virtual void Open(const std::map<EInventoryItem, int>& rewards, bool withEffects, Action invoke, Action finish);
    virtual void Open(Action invoke, Action finish);
    virtual void Hide(Action callback);
    virtual void ChangeChest(std::shared_ptr<RewardModel> bundle, bool idleAnim, Action change, Action finish);
    virtual void SetRewards(std::shared_ptr<RewardModel> bundle);
    virtual void SetChestStyle(const RewardModel& bundle);
    virtual void SetChestFilling(const RewardModel& bundle);
    // Shows the best-scoring variant (the last of equal scores) and hides the others; answers its
    // index, -1 for an empty list.
    template <class T>
    static int SetChestFilling(std::vector<T>& variants, const RewardModel& bundle);
    virtual void SetChestState(EChestState state);
    virtual void ResetChestAnimator();
    virtual void StopAnimatorDisable();
    virtual void StartAnimatorDisable();
    virtual void OnChestAnimatorEventHandler(const std::string& name);
    virtual void OnInvokeHandler();
    virtual void OnFinishAnimationHandler();
    virtual void PlayRewardsChestEffects(Action invoke, Action finish);
    virtual void PlyRewardEffect(Action invoke, Action finish);
    // Developer hooks.
    void TestChestStyle(EChestStyle style);
    void TestOpenCoins(const std::vector<EInventoryItem>& kinds);
    void TestShow() { Show(false, nullptr, nullptr); }
    void TestHide() { Hide(nullptr); }

    const std::shared_ptr<RewardModel>& RewardItem() const { return _rewardItem; }
    const std::map<EInventoryItem, int>& Rewards() const { return _rewards; }
    bool HasPendingInvoke() const { return static_cast<bool>(_invokeChestCallback); }
    bool HasPendingFinish() const { return static_cast<bool>(_finishChestCallback); }
    // The shown look and filling (null when none is shown).
    const ChestItemUI* ShownLook() const { return _shownLook >= 0 ? &_chests[_shownLook] : nullptr; }
    const FillingItemUI* ShownFilling() const { return _shownFilling >= 0 ? &_fillings[_shownFilling] : nullptr; }

    void Awake() override { OnWake(); }
    void OnDisable() override;
    bool OnAnimationEvent(const engine::AnimationEvent& event) override;
    // The handles a copy remaps into the copied hierarchy; RemapRefs adds the look variants'.
    static constexpr auto CloneRefs() {
        using T = ChestController;
        return std::tuple{&T::_chestAnimator, &T::_chestAnimatorEventReceiver, &T::_rewardsItemRoot, &T::_rewardsItem,
                          &T::_scaleTarget, &T::_lidTarget, &T::_shakeTarget};
    }
    void RemapRefs(const engine::CloneMap& map) override;

    // A chest `size` wide under `parent` (centred): a look per chest style and the fillings of the
    // currencies, animated by the chest's controller; `light` makes a LightChestController.
    static ChestController* BuildView(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                      float size, bool light = false);

    // The shared controller of the chest's animation, read once per runtime.
    static std::shared_ptr<const engine::AnimatorController> AnimatorControllerAsset();

private:
    void BindCurves();
    static engine::Routine AnimatorDisableRoutine(engine::Ref<ChestController> chest, float delay);
    ChestRewardsItem* RewardsEffect();

    std::map<EInventoryItem, int> _rewards;
    std::shared_ptr<RewardModel> _rewardItem;
    Action _invokeChestCallback;
    Action _finishChestCallback;
    engine::RoutineHandle _animatorDisableRoutine;
    bool _madeRewardsItem = false;
    int _shownLook = -1;
    int _shownFilling = -1;
    engine::Vector2 _lidBase{0, 0};
    engine::Vector2 _shakeBase{0, 0};
};

}  // namespace game
