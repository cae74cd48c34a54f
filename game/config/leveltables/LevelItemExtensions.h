#pragma once
// Parsing and ordering of level id texts ("2_4": location 2, level 4). Levels without a location
// (location 0) sort after all others.
#include <string>
#include <utility>

namespace game::leveltables {

class LevelItem;

class LevelItemExtensions {
public:
    static std::pair<int, int> ParseLevelIndexString(const std::string& text);
    static int CompareLevelTo(const std::string& a, const std::string& b);
    static int CompareTo(const LevelItem* a, const LevelItem* b);
    static int CompareTo(const LevelItem* a, const std::string& text);
    static int CompareTo(const LevelItem* a, int location, int level);
    static int CompareTo(int locationA, int levelA, int locationB, int levelB);
    static bool Equals(const LevelItem* a, const LevelItem* b);
    static bool Equals(const LevelItem* a, const std::string& text);
};

}  // namespace game::leveltables
