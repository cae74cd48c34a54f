/*
 * Reads one statistic from a JSON object; the filled value is returned only after all three
 * members have been accepted.
 */
#include "game/online/StatisticValue.h"

#include "game/online/OnlineJson.h"

namespace game {

std::optional<StatisticValue> StatisticValue::FromJson(const nlohmann::json& j) {
    StatisticValue v;
    if (!j.is_object() || !OnlineJson::Text(j, "StatisticName", v.StatisticName, true, 64) ||
        !OnlineJson::Int(j, "Value", v.Value, true) || !OnlineJson::Int(j, "Version", v.Version))
        return std::nullopt;
    return v;
}

}  // namespace game
