#pragma once
// One statistic of the player as the backend answers it, and the form of an update.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

struct StatisticValue {
    std::string StatisticName;
    int Value = 0;
    int Version = 0;

    static std::optional<StatisticValue> FromJson(const nlohmann::json& j);
};

}  // namespace game
