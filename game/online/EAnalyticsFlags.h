#pragma once
// The tracking back-ends an analytics call goes to (a bit set). Only AppMetrica and AppsFlyer have
// back-ends; the other members are accepted and reach nobody.
#include <cstdint>
#include <string>

#include "engine/core/EnumNames.h"

namespace game {

// Declared with the values rising, as the name table must list them.
enum class EAnalyticsFlags : int32_t {
    ALL = -1, NONE = 0, EngineAnalytics = 1, Facebook = 2, AppMetrica = 4, AppsFlyer = 8, APPM_AF = 12,
    Firebase = 16, AdJust = 32, Appodeal = 64,
};

constexpr EAnalyticsFlags operator|(EAnalyticsFlags a, EAnalyticsFlags b) {
    return static_cast<EAnalyticsFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr EAnalyticsFlags operator&(EAnalyticsFlags a, EAnalyticsFlags b) {
    return static_cast<EAnalyticsFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr EAnalyticsFlags operator~(EAnalyticsFlags a) { return static_cast<EAnalyticsFlags>(~static_cast<int32_t>(a)); }

}  // namespace game

ENGINE_ENUM(game::EAnalyticsFlags, ALL, NONE, EngineAnalytics, Facebook, AppMetrica, AppsFlyer, APPM_AF, Firebase,
            AdJust, Appodeal)

namespace game {
// A member's name, or the single-bit members' names joined by ", " ("AppMetrica, Firebase").
inline std::string AnalyticsFlagsToString(EAnalyticsFlags flags) {
    if (engine::IsDefinedEnum(flags)) return engine::EnumToString(flags);
    std::string out;
    for (auto& e : engine::EnumEntries<EAnalyticsFlags>()) {
        int32_t v = static_cast<int32_t>(e.value);
        if (v <= 0 || (v & (v - 1)) != 0) continue;
        if ((static_cast<int32_t>(flags) & v) != 0) out += (out.empty() ? "" : ", ") + std::string(e.name);
    }
    return out.empty() ? engine::EnumToString(flags) : out;
}
}  // namespace game
