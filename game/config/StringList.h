#pragma once
// A list of texts, so that a list of lists can be kept in an asset.
#include <string>
#include <vector>

namespace game {

struct StringList {
    std::vector<std::string> List;
};

}  // namespace game
