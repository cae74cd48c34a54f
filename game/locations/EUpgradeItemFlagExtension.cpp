/*
 * Tests sets of slot states held as bits, where a state's bit is 1 shifted left by the state's
 * value.
 */
#include "game/locations/EUpgradeItemFlagExtension.h"

namespace game {

bool EUpgradeItemFlagExtension::Contains(EUpgradeItemFlag flags, EUpgradeItemFlag other) {
    const int32_t f = static_cast<int32_t>(flags), o = static_cast<int32_t>(other);
    return (f & o) == o;
}

EUpgradeItemFlag EUpgradeItemFlagExtension::ConvertToFlag(EUpgradeState state) {
    const int32_t s = static_cast<int32_t>(state);
    if (s < 0 || s > 4) return EUpgradeItemFlag::Zero;
    return static_cast<EUpgradeItemFlag>(1 << s);
}

bool EUpgradeItemFlagExtension::Contains(EUpgradeItemFlag flags, EUpgradeState state) {
    const int32_t s = static_cast<int32_t>(state);
    // None has to be caught first: its value is -1, so the range test below would otherwise count
    // it as held.
    if (state == EUpgradeState::None) return false;
    // States past the enumeration are taken as held: nothing is hidden for them.
    if (s < 0 || s > 4) return true;
    return Contains(flags, ConvertToFlag(state));
}

}  // namespace game
