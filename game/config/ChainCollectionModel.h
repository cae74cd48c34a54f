#pragma once
// One theme of the chain album: its chains and one reward object per chain.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"

namespace game {

struct ChainCollectionModel {
    int32_t Id = 0;
    std::string ChainsString;
    std::vector<std::string> ChainsArray;
    std::string LocalizationKey;
    std::string IconPath;
    std::string RewardsString;
    std::vector<std::string> RewardsArray;

    static auto JsonFields() {
        using engine::JsonField;
        using M = ChainCollectionModel;
        return std::tuple{JsonField("id", &M::Id), JsonField("chains", &M::ChainsString),
                          JsonField("loc_string", &M::LocalizationKey), JsonField("icon_path", &M::IconPath),
                          JsonField("rewards", &M::RewardsString)};
    }
};

}  // namespace game
