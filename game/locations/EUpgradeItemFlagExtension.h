#pragma once
// Tests on state sets: whether a set holds another set or a state, and the bit of a state.
#include "game/locations/EUpgradeItemFlag.h"
#include "game/locations/EUpgradeState.h"

namespace game {

class EUpgradeItemFlagExtension {
public:
    // Every bit of `other` is set in `flags`.
    static bool Contains(EUpgradeItemFlag flags, EUpgradeItemFlag other);
    // Empty..Fourth -> 1, 2, 4, 8, 16; any other value -> 0.
    static EUpgradeItemFlag ConvertToFlag(EUpgradeState state);
    // The state's bit for Empty..Fourth; None -> false; any other value -> true.
    static bool Contains(EUpgradeItemFlag flags, EUpgradeState state);
};

}  // namespace game
