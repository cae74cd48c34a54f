/*
 * Moves an upgrade object between states, either by switching its looks directly or by playing the
 * animation of the look that comes into view. A placeholder forwards look queries to the runtime
 * cell on its made object and mirrors its state there, while a real cell serves as its own runtime
 * item. SetState compares the target with the state still stored, and records the new one only as
 * its last step.
 */
#include "game/locations/UpgradeItemCell.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/locations/EUpgradeObjectAnimTypeExtension.h"

namespace game {

namespace {
const std::vector<UpgradeObjectWithFlag> kNoLooks;
}

// Updates a runtime cell that is already known but does not make one; RuntimeItem copies the state
// over when it first finds it.
void UpgradeItemCell::SetCurrentState(EUpgradeState state) {
    _currentState = state;
    if (!IsReal())
        if (auto* runtime = _runtimeItem.get(); runtime && runtime != this) runtime->_currentState = state;
}

void UpgradeItemCell::OnEnabled() {
    IUpgradeItem::OnEnabled();
    if (IsReal()) EnableInteractiveAnimators(CurrentState());
}

// A failed lookup stores an empty handle, so the next call tries again.
UpgradeItemCell* UpgradeItemCell::RuntimeItem() {
    if (auto* known = _runtimeItem.get()) return known;
    UpgradeItemCell* found = nullptr;
    if (IsReal()) {
        found = this;
    } else if (engine::GameObject* go = SceneObject()) {
        found = go->GetComponent<UpgradeItemCell>();
        if (found) found->_currentState = _currentState;
    }
    _runtimeItem = engine::Ref<UpgradeItemCell>(found);
    return found;
}

const std::vector<UpgradeObjectWithFlag>& UpgradeItemCell::UpgradesWithFlags() {
    UpgradeItemCell* runtime = RuntimeItem();
    return runtime ? runtime->_upgradesWithFlags : kNoLooks;
}

// Reads this cell's own list, not the runtime item's, so asking does not make the scene object.
bool UpgradeItemCell::IsInactiveUpgradeState(EUpgradeState state) {
    return std::any_of(_upgradesWithFlags.begin(), _upgradesWithFlags.end(), [state](const UpgradeObjectWithFlag& look) {
        return look.AnimType == EUpgradeObjectAnimType::SetInActive && look.ContainsFlag(state);
    });
}

bool UpgradeItemCell::ContainsActiveItemsForState(EUpgradeState state) {
    return std::any_of(_upgradesWithFlags.begin(), _upgradesWithFlags.end(), [state](const UpgradeObjectWithFlag& look) {
        return look.ContainsFlag(state) && look.AnimType != EUpgradeObjectAnimType::SetInActive;
    });
}

// With the current state A and the target B, a look holding both A and B is skipped as already
// visible, and one holding only B is returned. When the target equals the current state the result
// is null.
const UpgradeObjectWithFlag* UpgradeItemCell::GetUpgradeObject(EUpgradeState state) {
    const EUpgradeState current = CurrentState();
    for (const auto& look : UpgradesWithFlags())
        if (look.ContainsFlag(state) && !look.ContainsFlag(current)) return &look;
    return nullptr;
}

bool UpgradeItemCell::HasAnimation(EUpgradeState upgradeState) {
    const UpgradeObjectWithFlag* look = GetUpgradeObject(upgradeState);
    return look && look->AnimType != EUpgradeObjectAnimType::SetInActive &&
           look->AnimType != EUpgradeObjectAnimType::NoAnim;
}

float UpgradeItemCell::GetLengthAnimation(EUpgradeState upgradeState) {
    if (!HasAnimation(upgradeState)) return 0;
    // HasAnimation has just shown that the look exists, so the pointer needs no check here.
    return GetLengthAnimation(EUpgradeObjectAnimTypeExtension::GetAnimationName(GetUpgradeObject(upgradeState)->AnimType));
}

void UpgradeItemCell::EnableInteractiveAnimators(EUpgradeState state) {
    for (const auto& look : UpgradesWithFlags())
        if (look.ContainsFlag(state)) look.EnableInteractive();
}

void UpgradeItemCell::DisableInteractiveAnimators() {
    for (const auto& look : UpgradesWithFlags()) look.DisableInteractive();
}

void UpgradeItemCell::PlayInteractive(bool interactive) {
    for (const auto& look : UpgradesWithFlags())
        if (look.ActiveInHierarchy()) look.PlayInteractive(interactive);
}

// The callback runs only when a played animation ends; the immediate, inactive and NoAnim paths
// return without calling it. The new state is recorded on every path, including those that return
// false.
bool UpgradeItemCell::SetState(EUpgradeState state, bool immediate, Action callback) {
    engine::Log::Info("UpgradeItemCell -> SetState -> name = '{0}' upgradeState = '{1}' immediate = '{2}'",
                      gameObject() ? gameObject()->name() : std::string(), engine::EnumToString(state), immediate);
    _states.clear();
    bool result = false;
    if (immediate) {
        DisableAnimator();
        const bool ownContains = std::any_of(_upgradesWithFlags.begin(), _upgradesWithFlags.end(),
                                             [state](const UpgradeObjectWithFlag& look) { return look.ContainsFlag(state); });
        // A placeholder with no look for this state and no object made yet skips this block, so
        // nothing is created just to be hidden.
        if (ownContains || KnownSceneObject() || IsReal()) {
            // One object may serve several looks: it shows when any of them holds the state.
            for (const auto& look : UpgradesWithFlags()) {
                const bool shown = look.ContainsFlag(state);
                auto at = std::find_if(_states.begin(), _states.end(),
                                       [&look](const auto& entry) { return entry.first.get() == look.Object.get(); });
                // Results are merged per object: if its first look lacks the state and its second
                // holds it, the entry goes from false to true. A true entry is never lowered, so
                // the order of the looks does not matter.
                if (at == _states.end())
                    _states.emplace_back(look.Object, shown);
                else if (!at->second)
                    at->second = shown;
            }
            for (auto& [object, shown] : _states)
                if (auto* go = object.get(); go && go->activeSelf() != shown) go->SetActive(shown);
            EnableInteractiveAnimators(state);
            result = true;
        }
    } else if (IsInactiveUpgradeState(state)) {
        SetActiveObject(false);
    } else {
        SetActiveObject(true);
        // Must come before SetCurrentState below, because the search leaves out looks that hold
        // the stored state.
        const UpgradeObjectWithFlag* look = GetUpgradeObject(state);
        if (look) {
            if (look->AnimType == EUpgradeObjectAnimType::NoAnim) {
                if (auto* go = look->Object.get()) go->SetActive(true);
                EnableInteractiveAnimators(state);
            } else {
                // Tap animators stay off during the change and come back for the new state when it
                // ends.
                DisableInteractiveAnimators();
                // The cell may be gone by the time the animation ends, so the lambda holds a
                // handle and checks it; the callback runs either way.
                engine::Ref<UpgradeItemCell> self(this);
                PlayAnimation(EUpgradeObjectAnimTypeExtension::GetAnimationName(look->AnimType),
                              [self, state, callback] {
                                  if (auto* cell = self.get()) cell->EnableInteractiveAnimators(state);
                                  if (callback) callback();
                              });
            }
            result = true;
        }
    }
    SetCurrentState(state);
    return result;
}

}  // namespace game
