#pragma once
// The dialogue triggers of the locations: for a location and a slot at a state, the dialogue to
// play, as a starter that takes the dialogue's completion. (Environment, Empty) is a location's
// start entry and (Fourth, Empty) its end entry.
#include <functional>
#include <optional>
#include <string>

#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"

namespace game {

class LocationUpgradesItems;

class LocationsNarrativesManager {
public:
    using Action = std::function<void()>;
    // Plays one dialogue, then runs the given completion.
    using Starter = std::function<void(Action)>;

    // The dialogue member for (location, slot, state), when the table has one.
    static std::optional<std::string> GetUpgradeNarrativeName(int locationIndex, EUpgradeItem itemId,
                                                              EUpgradeState upgradeState);
    static Starter GetUpgradeNarrative(int locationIndex, EUpgradeItem itemId, EUpgradeState upgradeState);
    // With the slot's current state in `locationUpgrades`.
    static Starter GetUpgradeNarrative(int locationIndex, EUpgradeItem itemId, const LocationUpgradesItems& locationUpgrades);
    // None when the location has no start entry; else an action playing it, then `callback`.
    static Action GetStartLocationNarrative(int locationIndex, Action callback);
    static Starter GetEndLocationNarrative(int locationIndex);
};

}  // namespace game
