/*
 * Flattens the row's ten-slot arrays into plain lists, with words joined and sorted and empty
 * params dropped.
 */
#include "game/config/leveltables/LevelItemModel.h"

#include <algorithm>

namespace game::leveltables {

std::vector<std::string> LevelItemModel::GetWords() const {
    std::vector<std::string> words;
    for (auto& list : _words) words.insert(words.end(), list.begin(), list.end());
    // "dog", "apple", "cat" becomes "cat", "dog", "apple"; duplicates across the lists are kept.
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return words;
}

std::vector<std::string> LevelItemModel::GetParams() const {
    std::vector<std::string> out;
    for (auto& p : _params)
        if (!p.empty()) out.push_back(p);
    return out;
}

}  // namespace game::leveltables
