#pragma once
// A player's public profile as the backend answers it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

struct PlayerProfileModel {
    std::string PlayerId;
    std::string DisplayName;
    std::string AvatarUrl;

    static std::optional<PlayerProfileModel> FromJson(const nlohmann::json& j);
};

}  // namespace game
