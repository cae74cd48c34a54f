/*
 * Drives a chest through its animator: showing, opening, hiding, swapping its contents, and
 * playing the reward effects. Each request stores up to two callbacks and starts an animation,
 * whose events then run them through OnInvokeHandler and OnFinishAnimationHandler; without an
 * animator both run at once. A reward bundle picks which look and which filling are visible, and
 * the summed counts go to the effects. The animator is switched off when an animation finishes or
 * after a delay, so each request has to switch it on again. BuildView assembles the whole object
 * in code.
 */
#include "game/rewards/ChestController.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/RoutineExecutor.h"
#include "game/rewards/ChestRewardsItem.h"
#include "game/rewards/LightChestController.h"
#include "game/screens/ScreenBuild.h"
#include "game/rewards/RewardModel.h"

namespace game {

namespace {

// Holds the one animator controller that the built chests share. `read` records the attempt and
// not its success, so a failed load is not repeated for each chest.
struct ChestAnimatorAsset {
    bool read = false;
    std::shared_ptr<const engine::AnimatorController> controller;
};

// How far the lid lifts and the chest shakes at a curve value of 1, in reference units.
constexpr float kLidLift = 70;
constexpr float kShake = 14;

// Adds in 64 bits and clamps, so 2147483647 + 1 stays 2147483647 and does not wrap to a negative
// count.
int SaturatingSum(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> ChestController::AnimatorControllerAsset() {
    auto& asset = engine::Runtime::Current().Singletons().Get<ChestAnimatorAsset>();
    if (asset.read) return asset.controller;
    // Set before the load, so every early exit below also counts as an attempt and later calls
    // return the stored null.
    asset.read = true;
    const nlohmann::json* doc = engine::Runtime::Current().Assets().LoadJson(AnimatorPath);
    if (!doc) return nullptr;  // the resources said why
    std::string error;
    if (auto controller = engine::AnimatorController::FromJson(*doc, &error))
        asset.controller = std::make_shared<const engine::AnimatorController>(std::move(*controller));
    else
        engine::Log::Error("ChestController -> AnimatorControllerAsset -> '{0}': {1}", AnimatorPath, error);
    return asset.controller;
}

void ChestController::OnWake() {
    if (auto* receiver = _chestAnimatorEventReceiver.get()) {
        engine::Ref<ChestController> self(this);
        receiver->onEvent.Add(this, [self](std::string name) {
            if (auto* c = self.get()) c->OnChestAnimatorEventHandler(name);
        });
    }
    // The resting places are taken before the curves are bound, because the lid and shake curves
    // place their parts relative to them.
    if (auto* lid = _lidTarget.get()) _lidBase = lid->anchoredPosition();
    if (auto* shake = _shakeTarget.get()) _shakeBase = shake->anchoredPosition();
    BindCurves();
}

// Accepts events whose function is "Invoke" and treats their string as the event name, the same
// path as the receiver's events. False tells the caller that the event was not handled here.
bool ChestController::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName != "Invoke") return false;
    OnChestAnimatorEventHandler(event.stringParameter);
    return true;
}

// Connects the animator's curves to the view. Each handler sets an absolute value from the resting
// place, so nothing drifts over repeated animations: a lid value of 0.5 is 35 units above the
// base, and 0 is the base again.
void ChestController::BindCurves() {
    auto* animator = _chestAnimator.get();
    if (!animator) return;
    engine::Ref<ChestController> self(this);
    animator->BindProperty("scale", [self](float v) {
        if (auto* c = self.get())
            if (auto* t = c->_scaleTarget.get()) t->set_localScale({v, v, 1});
    });
    animator->BindProperty("lid", [self](float v) {
        if (auto* c = self.get())
            if (auto* t = c->_lidTarget.get()) t->set_anchoredPosition({c->_lidBase.x, c->_lidBase.y + v * kLidLift});
    });
    animator->BindProperty("shake", [self](float v) {
        if (auto* c = self.get())
            if (auto* t = c->_shakeTarget.get()) t->set_anchoredPosition({c->_shakeBase.x + v * kShake, c->_shakeBase.y});
    });
}

void ChestController::OnDisable() {
    // Cancels the delayed switch-off, so it cannot act on the animator after the chest is enabled
    // again.
    StopAnimatorDisable();
    // The effect object goes with the chest's switch-off; the next use makes it again.
    if (auto* effect = _rewardsItem.get(); effect && _madeRewardsItem) {
        engine::GameObject::Destroy(effect->gameObject());
        _rewardsItem.reset();
        _madeRewardsItem = false;
    }
}

void ChestController::RemapRefs(const engine::CloneMap& map) {
    ClonableComponent::RemapRefs(map);
    // The looks and fillings are plain values with references inside, so the base class call is
    // followed by passing the map to each of them. Otherwise a copy would switch the original's
    // pictures.
    for (auto& look : _chests) look.RemapRefs(map);
    for (auto& filling : _fillings) filling.RemapRefs(map);
    // A copy starts with no requests of its own.
    _invokeChestCallback = nullptr;
    _finishChestCallback = nullptr;
    _animatorDisableRoutine = {};
    // With the flag cleared, OnDisable on the copy does not destroy an effect that the copy did
    // not make itself.
    _madeRewardsItem = false;
}

// Puts the chest straight into a state, dropping pending callbacks without running them. The
// delayed switch-off has to start last, since SetChestState cancels any running one and enables
// the animator.
void ChestController::Initialize(EChestState state, std::shared_ptr<RewardModel> bundle, bool disableAnimator) {
    SetRewards(std::move(bundle));
    _invokeChestCallback = nullptr;
    _finishChestCallback = nullptr;
    SetChestState(state);
    if (disableAnimator && _chestAnimator) StartAnimatorDisable();
}

void ChestController::Show(bool idleAnim, Action invoke, Action finish) {
    // The reset comes before the parameters are set, because it clears the idle flag and the show
    // trigger used below.
    ResetChestAnimator();
    _invokeChestCallback = std::move(invoke);
    _finishChestCallback = std::move(finish);
    auto* animator = _chestAnimator.get();
    if (!animator) {
        // No animation to wait for: both moments are now.
        OnInvokeHandler();
        OnFinishAnimationHandler();
        return;
    }
    animator->set_enabled(true);
    animator->SetBool(IdleParam, idleAnim);
    // Starting from the hidden state gives the same entrance whatever state the chest was in; the
    // trigger then leads out of it.
    animator->Play(HideStateName);
    animator->SetTrigger(ShowTrigger);
}

void ChestController::Open(std::shared_ptr<RewardModel> bundle, bool withEffects, Action invoke, Action finish) {
    // Totals are rebuilt for each opening, so a null bundle leaves them empty. Entries of the same
    // kind add up: 30 and 20 coins become 50.
    _rewards.clear();
    if (bundle)
        for (const auto& entry : bundle->RewardItems)
            if (entry) {
                int& total = _rewards[entry->EntityType()];
                total = SaturatingSum(total, entry->EntityCount());
            }
    // Moved only after the loop, which still reads the bundle. A null bundle keeps the earlier
    // one, so the look stays as it was.
    if (bundle) _rewardItem = std::move(bundle);
    if (withEffects) {
        engine::Ref<ChestController> self(this);
        // With effects, both caller steps wait for the lid's invoke event and are then handed to
        // the effects. The lid animation itself therefore gets no finish callback.
        Open([self, invoke = std::move(invoke), finish = std::move(finish)]() mutable {
            if (auto* c = self.get()) c->PlayRewardsChestEffects(std::move(invoke), std::move(finish));
        }, nullptr);
        return;
    }
    Open(std::move(invoke), std::move(finish));
}

void ChestController::Open(const std::map<EInventoryItem, int>& rewards, bool withEffects, Action invoke,
                           Action finish) {
    // Only the totals for the effects change here. The look and filling still follow the bundle
    // stored earlier, as the map carries no style.
    _rewards = rewards;
    if (withEffects) {
        engine::Ref<ChestController> self(this);
        Open([self, invoke = std::move(invoke), finish = std::move(finish)]() mutable {
            if (auto* c = self.get()) c->PlayRewardsChestEffects(std::move(invoke), std::move(finish));
        }, nullptr);
        return;
    }
    Open(std::move(invoke), std::move(finish));
}

void ChestController::Open(Action invoke, Action finish) {
    // Replaces the callbacks of an earlier request without running them; only the latest request
    // is answered.
    _invokeChestCallback = std::move(invoke);
    _finishChestCallback = std::move(finish);
    // Passes a copy of the stored pointer, which picks the look and filling again. With no bundle
    // stored, the current look remains.
    SetRewards(_rewardItem);
    auto* animator = _chestAnimator.get();
    if (!animator) {
        OnInvokeHandler();
        OnFinishAnimationHandler();
        return;
    }
    StopAnimatorDisable();
    animator->set_enabled(true);
    animator->SetBool(IdleParam, false);
    // The flag drops to false before the jump to the closed state and rises after it, so a chest
    // that already stands open plays its opening again.
    animator->SetBool(OpenParam, false);
    animator->Play(ClosedStateName, 1.f);
    animator->SetBool(OpenParam, true);
}

void ChestController::Hide(Action callback) {
    // An opening or change still waiting for its invoke event is cancelled by this. The callback
    // runs on the finish event.
    _invokeChestCallback = nullptr;
    _finishChestCallback = std::move(callback);
    auto* animator = _chestAnimator.get();
    if (!animator) {
        OnFinishAnimationHandler();
        return;
    }
    animator->set_enabled(true);
    animator->Play(HideName, 0.f);
}

// Swaps the contents in the middle of the change animation: the invoke event applies the new
// bundle and then calls `change`, and the finish event restores idling if asked and calls
// `finish`. The bundle is held by the lambda until then, so the old look stays visible for the
// first part.
void ChestController::ChangeChest(std::shared_ptr<RewardModel> bundle, bool idleAnim, Action change, Action finish) {
    _invokeChestCallback = nullptr;
    _finishChestCallback = nullptr;
    engine::Ref<ChestController> self(this);
    Action swap = [self, bundle = std::move(bundle), change = std::move(change)] {
        if (auto* c = self.get()) c->SetRewards(bundle);
        if (change) change();
    };
    _finishChestCallback = [self, idleAnim, finish = std::move(finish)] {
        if (auto* c = self.get(); c && idleAnim)
            if (auto* animator = c->_chestAnimator.get()) {
                // OnFinishAnimationHandler has just switched the animator off, so idling needs it
                // on again.
                animator->set_enabled(true);
                animator->SetBool(IdleParam, true);
            }
        if (finish) finish();
    };
    auto* animator = _chestAnimator.get();
    if (!animator) {
        // Without an animator the swap and the finish still run in the same order, just at once,
        // so callers need no separate case.
        _invokeChestCallback = std::move(swap);
        OnInvokeHandler();
        OnFinishAnimationHandler();
        return;
    }
    _invokeChestCallback = [self, swap = std::move(swap)] {
        swap();
        // Cleared only after the swap, so a chest changed while open does not keep the open flag
        // for its new contents.
        if (auto* c = self.get())
            if (auto* a = c->_chestAnimator.get()) a->SetBool(OpenParam, false);
    };
    StopAnimatorDisable();
    animator->SetBool(IdleParam, false);
    animator->set_enabled(true);
    animator->SetTrigger(ChangeTrigger);
}

void ChestController::SetRewards(std::shared_ptr<RewardModel> bundle) {
    _rewardItem = std::move(bundle);
    // A null bundle clears the stored one but leaves the visible look and filling untouched.
    if (!_rewardItem) return;
    SetChestStyle(*_rewardItem);
    SetChestFilling(*_rewardItem);
}

// Shows the variant with the lowest score and hides the others, returning its index, or -1 for an
// empty list. Scores 2, 1, 1 choose index 2. The first variant is accepted whatever its score, so
// a non-empty list ends with one chosen.
template <class T>
int ChestController::SetChestFilling(std::vector<T>& variants, const RewardModel& bundle) {
    int chosen = -1;
    int best = std::numeric_limits<int>::max();
    for (size_t i = 0; i < variants.size(); ++i) {
        const int score = variants[i].CheckState(bundle);
        // The last of equal scores wins.
        if (chosen < 0 || score <= best) {
            best = score;
            chosen = static_cast<int>(i);
        }
    }
    // The others go off before the chosen one goes on, so an object shared by two variants ends up
    // visible.
    for (size_t i = 0; i < variants.size(); ++i)
        if (static_cast<int>(i) != chosen) variants[i].SetState(false);
    if (chosen >= 0) variants[chosen].SetState(true);
    return chosen;
}

void ChestController::SetChestStyle(const RewardModel& bundle) { _shownLook = SetChestFilling(_chests, bundle); }

void ChestController::SetChestFilling(const RewardModel& bundle) {
    _shownFilling = SetChestFilling(_fillings, bundle);
}

void ChestController::SetChestState(EChestState state) {
    auto* animator = _chestAnimator.get();
    if (!animator) return;
    // Clears old flags and triggers first, so the IDLE and OPEN cases can set just the flag they
    // need.
    ResetChestAnimator();
    animator->set_enabled(true);
    switch (state) {
        case EChestState::CLOSE: animator->Play(ClosedStateName, 0.f); break;
        case EChestState::IDLE:
            animator->Play(ClosedStateName, 0.f);
            animator->SetBool(IdleParam, true);
            break;
        case EChestState::HIDE: animator->Play(HideStateName, 0.f); break;
        case EChestState::OPEN:
            animator->Play(OpenStateName, 0.f);
            animator->SetBool(OpenParam, true);
            break;
    }
}

// Brings the animator to a neutral start for Show and SetChestState. It also cancels the delayed
// switch-off, which could otherwise stop the next animation midway.
void ChestController::ResetChestAnimator() {
    auto* animator = _chestAnimator.get();
    if (!animator) return;
    StopAnimatorDisable();
    animator->set_enabled(true);
    animator->ResetTrigger(HideTrigger);
    animator->ResetTrigger(ShowTrigger);
    animator->SetBool(OpenParam, false);
    animator->SetBool(IdleParam, false);
}

void ChestController::StopAnimatorDisable() {
    if (_animatorDisableRoutine) RoutineExecutor::Stop(_animatorDisableRoutine);
    _animatorDisableRoutine = {};
}

// Holds the chest by a reference that is checked after the wait, since the chest may be gone by
// then. Clearing the handle at the end keeps StopAnimatorDisable from stopping a routine that has
// already run.
engine::Routine ChestController::AnimatorDisableRoutine(engine::Ref<ChestController> chest, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (auto* c = chest.get()) {
        if (auto* animator = c->_chestAnimator.get()) animator->set_enabled(false);
        c->_animatorDisableRoutine = {};
    }
}

void ChestController::StartAnimatorDisable() {
    // Restarts the delay, so at most one switch-off is pending for a chest.
    StopAnimatorDisable();
    _animatorDisableRoutine =
        RoutineExecutor::LocalExecute(AnimatorDisableRoutine(engine::Ref<ChestController>(this), AnimatorDisableDelay),
                                      gameObject());
}

// Both event sources end here. Names other than the two known ones are ignored.
void ChestController::OnChestAnimatorEventHandler(const std::string& name) {
    if (name == InvokeEvent) OnInvokeHandler();
    else if (name == FinishEvent) OnFinishAnimationHandler();
}

void ChestController::OnInvokeHandler() {
    // Moved out before the call, so the step runs once and may start a new request whose callbacks
    // are not overwritten afterwards.
    Action invoke = std::move(_invokeChestCallback);
    _invokeChestCallback = nullptr;
    if (invoke) invoke();
}

void ChestController::OnFinishAnimationHandler() {
    // Switched off before the callback, because the callback may start another animation and
    // switch it on again; the other order would freeze that one.
    if (auto* animator = _chestAnimator.get()) animator->set_enabled(false);
    Action finish = std::move(_finishChestCallback);
    _finishChestCallback = nullptr;
    if (finish) finish();
}

void ChestController::PlayRewardsChestEffects(Action invoke, Action finish) { PlyRewardEffect(std::move(invoke), std::move(finish)); }

// Returns the linked effect, or makes one from the path on first use, under the given root or the
// chest itself. The result may be null when there is no path or the object lacks the component.
ChestRewardsItem* ChestController::RewardsEffect() {
    if (auto* effect = _rewardsItem.get()) return effect;
    if (_rewardsItemPath.empty()) return nullptr;
    engine::Transform* root = _rewardsItemRoot ? _rewardsItemRoot.get() : transform();
    engine::GameObject* made = engine::Runtime::Current().Assets().Instantiate(_rewardsItemPath, root->gameObject());
    if (!made) return nullptr;  // the resources said why
    _rewardsItem = made->GetComponent<ChestRewardsItem>();
    // Marks the effect as made here, which lets OnDisable destroy it; an effect linked from
    // outside is left alone.
    _madeRewardsItem = static_cast<bool>(_rewardsItem);
    return _rewardsItem.get();
}

void ChestController::PlyRewardEffect(Action invoke, Action finish) {
    ChestRewardsItem* effect = RewardsEffect();
    // Shared, because a std::function must be copyable: copies of the step see the same pair, so
    // once one has run the others find it empty.
    auto steps = std::make_shared<std::pair<Action, Action>>(std::move(invoke), std::move(finish));
    // The caller's two steps run once, together, at the chips' invoke moment.
    Action chipsStep = [steps] {
        Action i = std::move(steps->first), f = std::move(steps->second);
        steps->first = nullptr;
        steps->second = nullptr;
        if (i) i();
        if (f) f();
    };
    // Without an effect the steps run now, so the caller is still answered.
    if (!effect) {
        chipsStep();
        return;
    }
    // The counts must be set before Play starts the effect.
    effect->SetRewards(_rewards);
    engine::Ref<ChestRewardsItem> effectRef(effect);
    effect->Play(std::move(chipsStep), [effectRef] {
        if (auto* e = effectRef.get()) e->Stop(true, false, false);
    });
}

void ChestController::TestChestStyle(EChestStyle style) {
    SetRewards(std::make_shared<RewardModel>("test", "test", style));
}

// Opens with one of each listed kind; a kind listed twice still counts as 1.
void ChestController::TestOpenCoins(const std::vector<EInventoryItem>& kinds) {
    std::map<EInventoryItem, int> rewards;
    for (EInventoryItem kind : kinds) rewards[kind] = 1;
    Open(rewards, true, nullptr, nullptr);
}

namespace {

// A look and a filling as the builder lays them out; lengths are fractions of the chest's size.
struct Filling {
    const char* name;
    std::vector<EInventoryItem> kinds;
    std::vector<const char*> sprites;
};

// Built once and reused. The order matters, since SetChestFilling takes the last of equal scores.
const std::vector<Filling>& Fillings() {
    static const std::vector<Filling> fillings = {
        {"COINS", {EInventoryItem::COINS}, {"coin", "coin", "coin"}},
        {"GEM", {EInventoryItem::GEM}, {"gem", "gem"}},
        {"ENERGY", {EInventoryItem::ENERGY}, {"energy", "energy"}},
        {"EXP", {EInventoryItem::EXP}, {"exp", "exp"}},
        {"COINS_GEM", {EInventoryItem::COINS, EInventoryItem::GEM}, {"coin", "gem", "coin"}},
        {"COINS_ENERGY", {EInventoryItem::COINS, EInventoryItem::ENERGY}, {"coin", "energy", "coin"}},
        // The last one shows when no other covers the bundle.
        {"MIXED", {EInventoryItem::COINS, EInventoryItem::GEM, EInventoryItem::ENERGY, EInventoryItem::EXP},
         {"coin", "gem", "energy", "exp"}},
    };
    return fillings;
}

}  // namespace

// Builds the chest's object tree and links it to a new controller. Offsets and sizes are multiples
// of `size`, so the chest keeps its proportions at any size.
ChestController* ChestController::BuildView(engine::GameObject* parent, const std::string& name,
                                            engine::Vector2 position, float size, bool light) {
    auto* root = ScreenBuild::Box(name, parent, {0.5f, 0.5f}, position, {size, size});
    engine::GameObject* go = root->gameObject();
    const bool wasActive = go->activeSelf();
    // Kept inactive while it is assembled, so the component is not active before its references
    // are set; the earlier state returns at the end.
    go->SetActive(false);
    // The chest scales around its foot.
    auto* scale = ScreenBuild::Box("Chest", go, {0.5f, 0}, {0, size * 0.08f}, {size, size * 0.84f});
    scale->set_pivot({0.5f, 0});
    auto* shake = ScreenBuild::Stretch("Body", scale->gameObject());
    ScreenBuild::Picture("Shadow", shake->gameObject(), {0.5f, 0}, {0, size * 0.02f}, {size * 0.86f, size * 0.16f},
                         "chest_shadow");
    ScreenBuild::Picture("Inside", shake->gameObject(), {0.5f, 0}, {0, size * 0.5f}, {size * 0.74f, size * 0.16f},
                         "chest_inside");
    auto* fillings = ScreenBuild::Box("Fillings", shake->gameObject(), {0.5f, 0}, {0, size * 0.56f},
                                      {size * 0.7f, size * 0.26f});
    std::vector<FillingItemUI> fillingItems;
    for (const Filling& f : Fillings()) {
        auto* holder = ScreenBuild::Stretch(std::string("Filling_") + f.name, fillings->gameObject());
        FillingItemUI item;
        item._mainSceneObject = holder->gameObject();
        item._activeName = "Filling";
        item._items = f.kinds;
        // Spreads the pictures evenly without touching the edges. For size 100 and three sprites
        // the step is 17.5 and x is -17.5, 0 and 17.5, with y alternating between 2 and 6.
        const float step = size * 0.7f / static_cast<float>(f.sprites.size() + 1);
        for (size_t i = 0; i < f.sprites.size(); ++i) {
            const float x = -size * 0.35f + step * static_cast<float>(i + 1);
            const float y = (i % 2 == 0) ? size * 0.02f : size * 0.06f;
            item._images.emplace_back(ScreenBuild::Picture("Item", holder->gameObject(), {0.5f, 0.5f}, {x, y},
                                                           {size * 0.24f, size * 0.24f}, f.sprites[i]));
        }
        item._objects.emplace_back(holder->gameObject());
        fillingItems.push_back(std::move(item));
    }
    auto* bodies = ScreenBuild::Stretch("Looks", shake->gameObject());
    auto* lid = ScreenBuild::Box("Lid", shake->gameObject(), {0.5f, 0}, {0, size * 0.46f}, {size * 0.9f, size * 0.3f});
    lid->set_pivot({0.5f, 0});
    std::vector<ChestItemUI> looks;
    // Walks the enum by number, so styles must lie without gaps between GOLD and ROCKET to get a
    // look. Each name also forms the sprite names, so a new style needs its own body and lid
    // pictures.
    for (int style = static_cast<int>(EChestStyle::GOLD); style <= static_cast<int>(EChestStyle::ROCKET); ++style) {
        const std::string styleName = engine::EnumToString(static_cast<EChestStyle>(style));
        ChestItemUI look;
        look._style = static_cast<EChestStyle>(style);
        look._images.emplace_back(ScreenBuild::Picture("Body_" + styleName, bodies->gameObject(), {0.5f, 0},
                                                       {0, size * 0.29f}, {size * 0.84f, size * 0.5f},
                                                       "chest_body_" + styleName));
        look._images.emplace_back(ScreenBuild::Picture("Lid_" + styleName, lid->gameObject(), {0.5f, 0.5f}, {0, 0},
                                                       {size * 0.9f, size * 0.3f}, "chest_lid_" + styleName));
        looks.push_back(std::move(look));
    }
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(AnimatorControllerAsset());
    // The light variant is linked through the base pointer, so both kinds get the same parts.
    ChestController* chest = light ? go->AddComponent<LightChestController>() : go->AddComponent<ChestController>();
    chest->_chestAnimator = animator;
    chest->_rewardsItemRoot = root;
    chest->_chests = std::move(looks);
    chest->_fillings = std::move(fillingItems);
    chest->_scaleTarget = scale;
    chest->_lidTarget = lid;
    chest->_shakeTarget = shake;
    ChestRewardsItem::RegisterTemplate();
    // Until a bundle picks, the gold look without filling.
    for (auto& look : chest->_chests) look.SetState(look._style == EChestStyle::GOLD);
    for (auto& filling : chest->_fillings) filling.SetState(false);
    go->SetActive(wasActive);
    return chest;
}

}  // namespace game
