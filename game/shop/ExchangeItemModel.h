#pragma once
// One exchange as the settings JSON gives it.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct ExchangeItemModel {
    std::string id;
    std::vector<std::string> price_types;
    std::vector<int32_t> price_counts;
    std::vector<std::string> reward_types;
    std::vector<int32_t> reward_counts;
};

}  // namespace game
