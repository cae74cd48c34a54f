/*
 * Replaces a negative remote count with the shipped value, itself raised to at least zero, so
 * callers get no negative number.
 */
#include "game/config/RemoteConfigValues.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

int RemoteConfigValues::StartCount(K key) {
    const int value = Get<int>(key, 0);
    if (value >= 0) return value;
    // Remote -5 with shipped -1 returns max(0, -1) = 0.
    const int shipped = std::max(0, RemoteConfigController::RemoteConfig_().ShippedValue<int>(key, 0));
    engine::Log::Warning("RemoteConfigValues -> {0} -> '{1}' is below zero; the shipped '{2}' applies",
                         engine::EnumToString(key), value, shipped);
    return shipped;
}

}  // namespace game
