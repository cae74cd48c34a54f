#pragma once
// The text form of the imported list columns: ids and numbers separated by ",", feed groups
// separated by ";" ("wood01,stone01;paint02" is two groups). Blanks around items are dropped.
#include <optional>
#include <string>
#include <vector>

#include "game/config/IntList.h"
#include "game/config/StringList.h"

namespace game {

class ImportListParser {
public:
    static std::vector<std::string> SplitIds(const std::string& text, char separator = ',');
    // False when an item is no whole number (the good items are kept).
    static bool SplitInts(const std::string& text, std::vector<int32_t>& out, char separator = ',');
    static std::vector<StringList> SplitIdGroups(const std::string& text);
    static bool SplitIntGroups(const std::string& text, std::vector<IntList>& out);
};

}  // namespace game
