#pragma once
// The player's backend account as "get account info" answers it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

struct UserAccountInfo {
    std::string PlayFabId;
    std::string DisplayName;
    std::string AvatarUrl;
    std::string FacebookId;  // empty when none is linked

    static std::optional<UserAccountInfo> FromJson(const nlohmann::json& data);
};

}  // namespace game
