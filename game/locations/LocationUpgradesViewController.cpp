/*
 * Turns a location's slot states into changes on its scene objects. SetState compares each object
 * with its slot, applies or queues the change, and starts a timer as long as the longest queued
 * animation. ApplyCellsStates then plays the queue in order. SetState does not flush the queue
 * itself, and its timer starts at once, so a late flush lets the callback run before the
 * animations end.
 */
#include "game/locations/LocationUpgradesViewController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/RoutineExecutor.h"
#include "game/locations/IUpgradeItem.h"
#include "game/locations/LocationUpgradesItems.h"

namespace game {

const std::vector<float>& LocationUpgradesViewController::LengthList(EUpgradeItem slot) const {
    switch (slot) {
        case EUpgradeItem::First: return _animsLength1List;
        case EUpgradeItem::Second: return _animsLength2List;
        case EUpgradeItem::Third: return _animsLength3List;
        case EUpgradeItem::Fourth: return _animsLength4List;
        default: return _animsLength0List;
    }
}

float LocationUpgradesViewController::AnimLength(EUpgradeItem slot, EUpgradeState state) const {
    const auto& list = LengthList(slot);
    // Entry k belongs to state k + 1: a state of value 3 reads entry 2, and value 0 gives -1 and
    // so length 0.
    const int index = static_cast<int>(state) - 1;
    if (index < 0 || index >= static_cast<int>(list.size())) return 0;
    return list[static_cast<size_t>(index)];
}

bool LocationUpgradesViewController::SetState(const LocationUpgradesItems& slots, bool initial, Action callback) {
    // With no objects the callback is not scheduled.
    if (!HasUpgrades()) return false;
    float length = 0;
    bool changed = false;
    for (auto& ref : _upgradeItemCells) {
        IUpgradeItem* item = ref.get();
        if (!item) continue;
        const EUpgradeState s = slots.GetStateForItem(item->UpgradeId());
        engine::Ref<IUpgradeItem> cell(item);
        if (item->IsInactiveUpgradeState(s)) {
            // Hiding is queued even when `initial` is set and does not count as a change in the
            // result.
            _changeCellsQueue.push_back([cell] {
                if (auto* c = cell.get()) c->SetActiveObject(false);
            });
            continue;
        }
        const auto& depends = item->DependsOnItems();
        // One dependency at exactly its required state is enough to keep the object shown.
        if (!depends.empty() && std::none_of(depends.begin(), depends.end(), [&slots](const UpgradeItemValue& d) {
                return slots.GetStateForItem(d.Id) == d.UpgradeState;
            })) {
            _changeCellsQueue.push_back([cell] {
                if (auto* c = cell.get()) c->SetActiveObject(false);
            });
            continue;
        }
        if (initial) {
            item->SetState(s, true, {});
            changed = true;
            continue;
        }
        if (s == item->CurrentState()) continue;
        _changeCellsQueue.push_back([cell, s] {
            if (auto* c = cell.get()) c->SetState(s, false, {});
        });
        changed = true;
        const float anim = AnimLength(item->UpgradeId(), s);
        // The animations overlap, so the wait is the longest one, not the sum: 1.5 and 2.0 give
        // 2.0.
        if (anim > length) {
            length = anim;
            engine::Log::Info("LocUpgrade {0} {1} {2}", engine::EnumToString(item->UpgradeId()), engine::EnumToString(s),
                              length);
        }
    }
    engine::Log::Info("LocUpgrade final {0}", length);
    RoutineExecutor::Perform(std::move(callback), length, gameObject());
    return changed;
}

void LocationUpgradesViewController::ApplyCellsStates() {
    while (!_changeCellsQueue.empty()) {
        Action change = std::move(_changeCellsQueue.front());
        // Popped before it runs, so a change that queues another leaves the queue consistent.
        _changeCellsQueue.pop_front();
        if (change) change();
    }
}

std::vector<EUpgradeState> LocationUpgradesViewController::ShownStates() const {
    std::vector<EUpgradeState> states(static_cast<size_t>(LocationUpgradesItems::SlotsCount), EUpgradeState::Empty);
    for (const auto& ref : _upgradeItemCells) {
        const IUpgradeItem* item = ref.get();
        if (!item) continue;
        const int slot = static_cast<int>(item->UpgradeId());
        if (slot < 0 || slot >= LocationUpgradesItems::SlotsCount) continue;
        auto& shown = states[static_cast<size_t>(slot)];
        // Several objects may follow one slot; the highest state wins.
        if (static_cast<int>(item->CurrentState()) > static_cast<int>(shown)) shown = item->CurrentState();
    }
    return states;
}

}  // namespace game
