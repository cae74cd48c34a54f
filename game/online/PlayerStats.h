#pragma once
// The player's standing in one week, as the player-leaderboard cloud script answers it.
#include <optional>

#include <nlohmann/json.hpp>

namespace game {

struct PlayerStats {
    int Position = 0;
    int StatValue = 0;
    int Version = 0;

    static std::optional<PlayerStats> FromJson(const nlohmann::json& j);
};

}  // namespace game
