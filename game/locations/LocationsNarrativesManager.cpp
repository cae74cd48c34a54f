/*
 * Looks up which dialogue belongs to a location's slot at a given state and wraps it as a callable
 * that can be run later. Each public getter ends in GetUpgradeNarrativeName, which reads one
 * constant table, and StarterOf turns the name it finds into a Starter. A missing entry travels
 * back as an empty optional and then as an empty function. Callers must therefore test the result
 * before calling it, since calling an empty std::function throws.
 */
#include "game/locations/LocationsNarrativesManager.h"

#include <map>
#include <utility>

#include "game/locations/LocationUpgradesItems.h"
#include "game/locations/NarrativeController.h"

namespace game {

namespace {

using E = EUpgradeItem;
using S = EUpgradeState;
using Table = std::map<int, std::map<std::pair<E, S>, const char*>>;

// The trigger table: the state is the slot's state after the step.
const Table& TheTable() {
    // Built once, on the first call, and constant afterwards. The outer key is the location number
    // and the inner key is the exact slot and state pair, so there is no fallback to a lower
    // state: location 1 has First at Third but nothing for First at Second. Location 9 is listed
    // with no entries, which gives callers the same answer as a location that is not listed.
    static const Table table = {
        {1, {{{E::Environment, S::Empty}, "ShowL1Anna1"},
             {{E::Environment, S::First}, "ShownL1Anna4"},
             {{E::Environment, S::Second}, "Shown_NarrativeL1Josephine1"},
             {{E::First, S::Third}, "ShownL1Anna6"},
             {{E::Second, S::Second}, "ShownL1Anna7"},
             {{E::Fourth, S::Empty}, "ShownL1Anna9"},
             {{E::Fourth, S::Third}, "ShownL1Anna8"}}},
        {2, {{{E::Environment, S::Empty}, "ShownL2Tom1"},
             {{E::Environment, S::Second}, "ShownL2Anna1"},
             {{E::First, S::Third}, "ShownL2Anna2"},
             {{E::Second, S::First}, "ShownL2Tom3"},
             {{E::Fourth, S::Empty}, "Shown_L2Tom6"},
             {{E::Fourth, S::Third}, "Shown_L2Tom4"}}},
        {3, {{{E::Environment, S::Empty}, "Shown_L3_Tom_0_0_1"},
             {{E::Environment, S::Fourth}, "ShownL3Anna2"},
             {{E::First, S::Second}, "ShownL3Jane1"},
             {{E::Third, S::First}, "Shown_L3_Anna_3_1_1"},
             {{E::Fourth, S::Second}, "ShownL3Tom1"},
             {{E::Fourth, S::Third}, "Shown_L3_Jane_4_3_1"}}},
        {4, {{{E::Environment, S::Empty}, "ShownL4Anna1"},
             {{E::Environment, S::Second}, "ShownL4Tom1"},
             {{E::Environment, S::Third}, "ShownL4Tom2"},
             {{E::First, S::First}, "ShownL4Jane1"},
             {{E::First, S::Fourth}, "ShownL4Jane2"},
             {{E::Fourth, S::Second}, "ShownL4Anna2"},
             {{E::Fourth, S::Fourth}, "ShownL4Anna3"}}},
        {5, {{{E::Environment, S::Empty}, "ShownL5Jane1"},
             {{E::Environment, S::First}, "ShownL5Tom1"},
             {{E::Environment, S::Second}, "ShownL5Anna1"},
             {{E::First, S::Third}, "ShownL5Jane2"},
             {{E::First, S::Fourth}, "Shown_L5_Anna_1_4_1"},
             {{E::Second, S::Fourth}, "ShownL5Anna2"},
             {{E::Fourth, S::Third}, "ShownL5Tom2"},
             {{E::Fourth, S::Fourth}, "Shown_L5_Jane_4_4_1"}}},
        {6, {{{E::Environment, S::Empty}, "ShownL6Anna0"},
             {{E::Environment, S::Third}, "ShownL6Anna1"},
             {{E::Environment, S::Fourth}, "ShownL6Anna5"},
             {{E::First, S::First}, "ShownL6Anna3"},
             {{E::Second, S::Third}, "ShownL6Anna4"},
             {{E::Third, S::Second}, "Shown_L6_Anna_3_2_1"},
             {{E::Fourth, S::Second}, "ShownL6Anna2"}}},
        {7, {{{E::Environment, S::Empty}, "ShownL7Anna0"},
             {{E::First, S::Second}, "ShownL7Anna1"},
             {{E::First, S::Third}, "ShownL7Anna2"},
             {{E::First, S::Fourth}, "ShownL7AJim2"},
             {{E::Third, S::First}, "ShownL7Andres1"},
             {{E::Third, S::Third}, "ShownL7Andres3"},
             {{E::Fourth, S::Second}, "ShownL7Andres2"}}},
        {8, {{{E::Environment, S::Empty}, "ShownL8Jim0"},
             {{E::First, S::First}, "ShowL8Anna2"},
             {{E::First, S::Fourth}, "ShowL8Jim4"},
             {{E::Second, S::Second}, "ShowL8Jim2"},
             {{E::Third, S::First}, "ShowL8Jim3"},
             {{E::Fourth, S::Third}, "ShowL8Anna3"}}},
        {9, {}},
        {10, {{{E::Environment, S::Empty}, "ShownL10Anna0"},
              {{E::First, S::Second}, "ShowL10Anna1"},
              {{E::Third, S::Third}, "ShowL10Gilroy2"},
              {{E::Fourth, S::Third}, "ShowL10Sofia1"},
              {{E::Fourth, S::Fourth}, "ShowL10Anna3"}}},
        {1001, {{{E::Environment, S::Empty}, "ShowL1001Chef0"},
                {{E::First, S::First}, "ShowL1001Chef12"},
                {{E::Second, S::First}, "ShowL1001Chef21"},
                {{E::Third, S::Third}, "ShowL1001Chef33"},
                {{E::Fourth, S::Second}, "ShowL1001Chef42"}}},
        {1002, {{{E::Environment, S::Empty}, "Show_L1002_Anna_0_0_1"},
                {{E::Environment, S::First}, "Show_L1002_Anna_0_1_1"},
                {{E::Environment, S::Fourth}, "Show_L1002_Josephine_0_4_1"},
                {{E::Fourth, S::Third}, "Show_L1002_Anna_4_3_1"}}},
    };
    return table;
}

// The name is copied into the closure, so the starter can be kept and run after the lookup's
// result is gone.
LocationsNarrativesManager::Starter StarterOf(std::optional<std::string> name) {
    if (!name) return {};
    // Bound to the runner at each start (it is made when there is none yet).
    return [member = *name](LocationsNarrativesManager::Action done) {
        // With no runner the completion runs at once, so a flow waiting for the dialogue still
        // goes on. It may be empty, hence the test before the call.
        if (auto* runner = NarrativeController::Instance())
            runner->Play(member, std::move(done));
        else if (done)
            done();
    };
}

}  // namespace

// Finds the location first, then the slot and state pair inside it. For example (2, Fourth, Third)
// gives "Shown_L2Tom4", while (2, Third, First) has a location but no entry and gives nullopt.
std::optional<std::string> LocationsNarrativesManager::GetUpgradeNarrativeName(int locationIndex, EUpgradeItem itemId,
                                                                               EUpgradeState upgradeState) {
    const auto& table = TheTable();
    auto location = table.find(locationIndex);
    if (location == table.end()) return std::nullopt;
    auto entry = location->second.find({itemId, upgradeState});
    if (entry == location->second.end()) return std::nullopt;
    return std::string(entry->second);
}

LocationsNarrativesManager::Starter LocationsNarrativesManager::GetUpgradeNarrative(int locationIndex, EUpgradeItem itemId,
                                                                                    EUpgradeState upgradeState) {
    return StarterOf(GetUpgradeNarrativeName(locationIndex, itemId, upgradeState));
}

// The state is read now, not when the starter runs, so later changes to the slots do not alter
// which dialogue it plays.
LocationsNarrativesManager::Starter LocationsNarrativesManager::GetUpgradeNarrative(
    int locationIndex, EUpgradeItem itemId, const LocationUpgradesItems& locationUpgrades) {
    return GetUpgradeNarrative(locationIndex, itemId, locationUpgrades.GetStateForItem(itemId));
}

LocationsNarrativesManager::Action LocationsNarrativesManager::GetStartLocationNarrative(int locationIndex,
                                                                                       Action callback) {
    Starter start = GetUpgradeNarrative(locationIndex, EUpgradeItem::Environment, EUpgradeState::Empty);
    // Without a start entry `callback` is dropped, not run: a caller that gets an empty action
    // must carry on by itself. Location 9 takes this path; location 1 goes on with "ShowL1Anna1".
    if (!start) return {};
    // Both functions are captured by copy because the action may run long after this call returns.
    return [start, callback] {
        // The wrapper lets callers pass an empty `callback`: the dialogue is always given a
        // completion it can call.
        start([callback] {
            if (callback) callback();
        });
    };
}

LocationsNarrativesManager::Starter LocationsNarrativesManager::GetEndLocationNarrative(int locationIndex) {
    // Of the listed locations only 1 and 2 have such an entry, "ShownL1Anna9" and "Shown_L2Tom6";
    // the others yield an empty starter.
    return GetUpgradeNarrative(locationIndex, EUpgradeItem::Fourth, EUpgradeState::Empty);
}

}  // namespace game
