#pragma once
// Reads the reward list of the achievement balance: each bundle's named members plus one integer
// member per inventory kind (any letter case). Read only: writing is an error.
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/json/JsonOptions.h"
#include "game/rewards/RewardModel.h"

namespace game {

class RewardsConverter {
public:
    static constexpr bool CanWrite = false;

    // A non-array value reads as an empty list. A kind member that is no whole number throws.
    static std::vector<std::shared_ptr<RewardModel>> Read(const nlohmann::ordered_json& j);
    static std::vector<std::shared_ptr<RewardModel>> Read(const nlohmann::json& j);

    template <class J>
    void ReadJson(const J& j, std::vector<std::shared_ptr<RewardModel>>& value, const engine::JsonOptions&) const {
        value = Read(j);
    }
    template <class J>
    void WriteJson(J&, const std::vector<std::shared_ptr<RewardModel>>&, const engine::JsonOptions&) const {
        throw std::logic_error("RewardsConverter -> WriteJson -> not implemented");
    }
};

}  // namespace game
