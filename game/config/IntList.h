#pragma once
// A list of numbers, so that a list of lists can be kept in an asset.
#include <cstdint>
#include <vector>

namespace game {

struct IntList {
    std::vector<int32_t> List;
};

}  // namespace game
